// Writing the columns to a datatype file (savedatatype) and reading the
// datatypes of one into the editor (readcontain), both through the file
// dialog. The dialog starts in the datatype directory and runs there; the
// directory it ends in is where the next one starts, and the process's own
// current directory is left as it was.
#include <unistd.h>

#include <climits>
#include <string>

#include "config/config_directories.h"
#include "core/keys.h"
#include "core/pending_message.h"
#include "core/paths.h"
#include "datatypes/datatype_file.h"
#include "editor/dialog_screen.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "store/target_file.h"
#include "ui/keyboard.h"

namespace {

constexpr const char datatypePattern[] = "*.zubda";

bool changeDirectory(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string workingDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The file dialog titled title in the datatype directory. Returns the
// absolute name chosen, or empty when cancelled.
std::string chooseDatatypeFile(FileEditor& e, const char* title) {
    const std::string before = workingDirectory();
    std::string& directory = configDirectories.datatypeDirectory;
    // A datatype directory that cannot be entered (not installed, removed)
    // leaves the dialog where the process is; where it ends is the datatype
    // directory from then on.
    if (!directory.empty())
        changeDirectory(directory);
    const char* chosen = selectFileRetrying(title, datatypePattern);
    // The name is relative to where the dialog ended.
    const std::string path = chosen ? absolutePath(chosen) : std::string();
    const std::string ended = workingDirectory();
    if (!ended.empty())
        directory = ended;
    if (!before.empty() && !changeDirectory(before))
        e.messagef("Can't return to %s", before.c_str());
    refreshAllWindows();
    return path;
}

// The question of savedatatype when there is more than one column: 1 for
// every column, 0 for the active one, -1 when cancelled.
int askWhichColumns(FileEditor& e) {
    if (e.parts.size() <= 1)
        return 1;
    const int key = e.ask("Save (o)ne datatype or (a)ll datatypes? ");
    // Escape and whatever comes with it cancel, as does a terminal gone.
    if (key == keyEscape) {
        if (readKey(e.win.get()) != keyLoneEscape)
            discardTypeahead();
        return -1;
    }
    if (key == 'c' || key == 'C' || key < 0)
        return -1;
    return key == 'o' || key == 'O' ? 0 : 1;
}

// Writes the chosen columns into target and gives it its name. Returns 0, or
// -1 after reporting why not (target abandoned, the name as it was).
int writeDatatypes(FileEditor& e, TargetFile& target, const std::string& path, bool all) {
    if (writedatatypes(target.handle(), &e, all) != 0) {
        const int error = platform::lastError();
        target.abandon();
        e.messagef("%s: %s", path.c_str(), platform::errorText(error).c_str());
        return -1;
    }
    if (const int error = target.commit(); error != 0) {
        e.messagef("%s: %s", path.c_str(), platform::errorText(error).c_str());
        return -1;
    }
    return 0;
}

} // namespace

int FileEditor::savedatatype() {
    clearPendingMessage();
    const int all = askWhichColumns(*this);
    if (all < 0) {
        message("Cancelled");
        return -1;
    }
    // A file that would not read back is not written at all.
    std::string unreadable;
    writedatatypestext(this, all, &unreadable);
    if (!unreadable.empty()) {
        bell();
        messagef("Not saved: %s holds a \" that a datatype file can't keep",
                 unreadable.c_str());
        return -1;
    }
    for (;;) {
        const std::string path = chooseDatatypeFile(*this, all ? "Save all datatypes" : "Save datatype");
        if (path.empty()) {
            message("Cancelled");
            return -1;
        }
        // The rules of save as: asks before overwriting, refuses a file an
        // editor shows, and writes a new file that takes the name at the end.
        TargetFile target = opensaveas(path.c_str());
        if (!target.valid())
            continue;
        if (writeDatatypes(*this, target, path, all) != 0) {
            bell();
            return -1;
        }
        message(all ? "Saved all datatypes" : "Saved datatype info");
        return 0;
    }
}

int FileEditor::readcontain() {
    // The redraw after reading shows this read's report, or the new label.
    clearPendingMessage();
    for (;;) {
        const std::string path = chooseDatatypeFile(*this, "Read Datatype");
        if (path.empty()) {
            message("Cancelled");
            return -1;
        }
        const int fd = opendatatypefile(this, path.c_str());
        if (fd < 0) {
            bell();
            continue;
        }
        const int64_t item = cursoritemoffset();
        const int result = readopendatatypefile(this, fd, path.c_str(),
                                                [this] { return ask("(a)ad field/(s)eparate?") == 'a'; });
        if (result == 0) {
            // The layout keeps the cursor on this byte, aligned to the new items.
            cursoroffset = item - screenstart;
            needlayout = true;
        }
        return result;
    }
}
