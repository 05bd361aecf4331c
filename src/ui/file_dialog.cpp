/*
 * Runs a file chooser with two lists and a name field. selectFile opens the window, moves the
 * process to the start directory, then alternates drawing with reading one key, most of which act
 * on the part that has the focus. Enter on a directory or a typed pattern changes directory and
 * rebuilds the lists and the field; Enter on a file, or on a plain typed name that matches
 * nothing, ends the dialog. The views point into the strings of the file-level lists, so a new
 * listing needs new views.
 */
#include "ui/file_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/keys.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"
#include "ui/file_list.h"
#include "ui/keyboard.h"
#include "ui/list_view.h"
#include "ui/text_field.h"

namespace {

constexpr int dialogLines = 15, dialogCols = 48;
// The lists fill rows 2 to 11, directly above the details, name and directory rows 12 to 14.
// ListView paints one extra column on both sides, so the files cover columns 1 to 22 and the
// directories 25 to 46.
constexpr int listRows = 10, listWidth = 20, listTop = 2;
constexpr int filesLeft = 2, directoriesLeft = 26;
constexpr int nameRow = 13, nameColumn = 7, nameWidth = 35, nameCapacity = 80;
constexpr int detailsRow = 12, directoryRow = 14;

// The order is also the order of the Tab key: key() steps through it modulo 3, so another part
// would need that number changed too.
enum class Focus { files, directories, name };

// Kept between calls: the lists of the last listing and the answer.
FileLists lists;
std::string answer;

// The result points into the strings of names and is good only until that vector changes.
std::vector<const char*> pointers(const std::vector<std::string>& names) {
    std::vector<const char*> p;
    for (const std::string& n : names)
        p.push_back(n.c_str());
    return p;
}

std::string currentDirectory() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

class FileDialog {
  public:
    FileDialog(Window* w, const char* title) : win(w), title(title) {}

    // Lists the current directory with pattern; after a typed name that
    // matched nothing, returns true: the pattern is the answer.
    bool list(const std::string& newPattern, bool typed, bool entered) {
        pattern = newPattern;
        // The listing replaces the strings that the old pointers refer to, so pointers and views
        // are made again right after it. On the early return they are not, and the dialog must end
        // without drawing again.
        listDirectory(pattern.c_str(), lists);
        if (typed && entered && typedNameIsAnswer(pattern, lists))
            return true;
        filePointers = pointers(lists.files);
        directoryPointers = pointers(lists.directories);
        // The final 0 selects type-ahead that ignores case, which fits the order listDirectory
        // sorts in.
        files = std::make_unique<ListView>(filePointers.data(), int(filePointers.size()), 0, listRows,
                                           listWidth, listTop, filesLeft, 0);
        directories = std::make_unique<ListView>(directoryPointers.data(), int(directoryPointers.size()), 0,
                                                 listRows, listWidth, listTop, directoriesLeft, 0);
        field = std::make_unique<TextField>(pattern.c_str(), int(pattern.size()), nameColumn, nameRow,
                                            nameWidth, nameCapacity);
        if (focus == Focus::name)
            field->focus();
        return false;
    }

    void draw() const {
        win->attribute(ColourElement::opennormal);
        win->erase();
        // Centres the title around column 23: 9 characters start at 23 - 4 = 19, and a title of 46
        // or more starts at 0.
        const int titleColumn = std::max(0, 23 - int(title.size()) / 2);
        win->attribute(ColourElement::opentitle);
        win->text(0, titleColumn, title.c_str(), dialogCols - titleColumn);
        label(1, 1, "Files:", Focus::files);
        label(1, 25, "Directories:", Focus::directories);
        label(nameRow, 1, "Name:", Focus::name);
        files->draw(win, focus == Focus::files);
        directories->draw(win, focus == Focus::directories);
        field->draw(win, focus == Focus::name ? ColourElement::openlistact : ColourElement::openlist);
        win->attribute(ColourElement::opentitle);
        win->blanks(directoryRow, 0, dialogCols - 1);
        win->text(directoryRow, 0, currentDirectory().c_str(), dialogCols - 1);
        drawDetails();
        field->placeCursor(win);
        win->show();
    }

    // One key; returns the answer, null to go on (or when cancelled, with
    // cancelled set), or the start path after a resize.
    const char* key(int k, const char* startPath, bool& cancelled) {
        if (k >= 32 && k <= 126) {
            focused(k);
            return nullptr;
        }
        const int code = readDialogCode(win, k);
        switch (code) {
        // From name (2) this gives 3 % 3 = 0, files. The stab case adds 2 instead of subtracting
        // 1, so files (0) leads to name (2) without a negative value.
        case 9: setFocus(Focus(( int(focus) + 1) % 3)); break;
        case dialogkey::stab: setFocus(Focus((int(focus) + 2) % 3)); break;
        case dialogkey::altF: setFocus(Focus::files); break;
        case dialogkey::altD: setFocus(Focus::directories); break;
        case dialogkey::altN: setFocus(Focus::name); break;
        case dialogkey::esc: cancelled = true; return nullptr;
        case keyRedraw: return startPath;
        case dialogkey::f1:
            if (showDialogHelp())
                return startPath;  // resized meanwhile: opened again
            break;
        case dialogkey::nothing: break;
        case dialogkey::enter: return enter();
        case KeyTrie::unbound: screen().bell(); break;
        default: focused(code); break;
        }
        return nullptr;
    }

  private:
    void label(int row, int column, const char* text, Focus which) const {
        win->attribute(focus == which ? ColourElement::openlistact : ColourElement::opennormal);
        win->text(row, column, text);
        // Repaints the first letter in the key colour: F, D and N are the letters of the altF,
        // altD and altN codes.
        win->attribute(ColourElement::openkey);
        win->character(row, column, static_cast<unsigned char>(text[0]));
    }

    // The details of the entry under the cursor of the list in use (the
    // files while the name field has the focus).
    void drawDetails() const {
        const bool dirs = focus == Focus::directories;
        const ListView& view = dirs ? *directories : *files;
        const std::vector<std::string>& names = dirs ? lists.directories : lists.files;
        char details[fileDetailsSize] = "";
        if (view.size() > 0)
            fileDetails(names[view.chosen()].c_str(), details);
        win->attribute(ColourElement::opennormal);
        win->blanks(detailsRow, 1, dialogCols - 2);
        win->text(detailsRow, 1, details, dialogCols - 2);
    }

    void setFocus(Focus f) {
        focus = f;
        if (f == Focus::name)
            field->focus();
    }

    void focused(int k) {
        if (focus == Focus::files)
            files->key(k);
        else if (focus == Focus::directories)
            directories->key(k);
        else
            field->key(k);
    }

    const char* enter() {
        if (focus == Focus::files) {
            if (files->size() == 0)
                return nullptr;
            answer = lists.files[files->chosen()];
            return answer.c_str();
        }
        bool entered = true;
        if (focus == Focus::directories) {
            // typed is false here, so this listing never becomes the answer. If the directory
            // cannot be entered, the current one is listed again with "*".
            if (directories->size() > 0)
                list(enterDirectory(lists.directories[directories->chosen()], &entered), false, entered);
            return nullptr;
        }
        const std::string typed = field->text();
        const std::string next = startFromPath(typed.empty() ? "*" : typed, &entered);
        // Set before list(), which would otherwise give the focus to the new field.
        focus = Focus::files;
        if (list(next, true, entered)) {
            answer = pattern;
            return answer.c_str();
        }
        return nullptr;
    }

    Window* win;
    std::string title;
    std::string pattern;
    Focus focus = Focus::name;
    std::vector<const char*> filePointers, directoryPointers;
    std::unique_ptr<ListView> files, directories;
    std::unique_ptr<TextField> field;
};

} // namespace

const char* selectFile(const char* title, const char* startPath) {
    Window* win = openDialogWindow(dialogLines, dialogCols, std::max(0, (screen().height() - dialogLines) / 2),
                                   std::max(0, (screen().width() - dialogCols) / 2));
    if (!win)
        return nullptr;
    FileDialog dialog(win, title);
    bool entered = true;
    // A start path that matches nothing shows empty lists, because only a name typed in the field
    // can be the answer.
    dialog.list(startFromPath(startPath, &entered), false, entered);
    screen().cursorVisible(true);
    for (;;) {
        dialog.draw();
        const int k = readKey(win);
        if (k == keySignalled)
            break;
        if (k < 0)
            continue;
        bool cancelled = false;
        const char* result = dialog.key(k, startPath, cancelled);
        // A null result without cancelled means go on. The result points to the file-level answer
        // or is startPath itself, so it outlives dialog.
        if (result || cancelled) {
            screen().cursorVisible(false);
            return result;
        }
    }
    screen().cursorVisible(false);
    return nullptr;
}
