// The mark lists: one line per mark (its preview as the active datatype
// shows it, then its offset) to jump to a mark or to delete one.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "ui/list_select.h"

namespace {

constexpr int listWidth = 60, listHeight = 15;

// The lines of every mark in list order, with the index of the initial
// selection (the mark after the cursor, else the first); rewinds the cursor.
// Returns the marks in the same order. Called with markslock held.
std::vector<Mark*> buildlines(FileEditor& e, std::vector<std::string>& lines, int& initial) {
    Mark* start = e.marks.next();
    e.marks.rewind();
    std::vector<Mark*> marks;
    initial = 0;
    for (Mark* m = e.marks.first(); m; m = m->next) {
        if (m == start)
            initial = static_cast<int>(marks.size());
        marks.push_back(m);
        lines.push_back(e.marklistline(*m));
    }
    return marks;
}

// Shows the lines until one is chosen or the list is cancelled: the index,
// or -1. A resize shows the screen and the list again.
int picklist(FileEditor& e, const char* title, const std::vector<std::string>& lines, int initial) {
    std::vector<const char*> entries;
    for (const std::string& l : lines)
        entries.push_back(l.c_str());
    for (;;) {
        const int chosen = selectFromList(title, entries.data(), static_cast<int>(entries.size()),
                                          initial, nullptr, listWidth, listHeight);
        if (chosen == listResized) {
            screenChanged();
            e.refreshview();
            continue;
        }
        refreshAllWindows();
        return chosen >= 0 && chosen < static_cast<int>(lines.size()) ? chosen : -1;
    }
}

// The cursor on kept (or, when null, back on before), then one mark back so
// that nextmark continues after it.
void leavecursor(MarkList& list, Mark* kept, Mark* before) {
    if (kept)
        list.setcurrent(kept);
    else if (before)
        list.setcurrent(before);
    else
        list.rewind();
    list.current();
}

} // namespace

std::string FileEditor::marklistline(const Mark& m) {
    const int width = 58 - offsets.offsetwidth;
    std::string line;
    ScreenPart* d = activepart >= 0 && activepart < static_cast<int>(parts.size())
                        ? parts[static_cast<size_t>(activepart)]->activedatatype()
                        : nullptr;
    if (d && d->filebytes > 0) {
        const int items = m.previewlen / d->filebytes;
        std::vector<char> text(static_cast<size_t>(items) * static_cast<size_t>(d->width + std::max(d->apart, 0)) + 1);
        const int n = d->formatitems(m.preview.get(), text.data(), m.previewlen);
        line.assign(text.data(), static_cast<size_t>(std::max(n, 0)));
    }
    line.resize(static_cast<size_t>(std::max(width, 0)), ' ');
    char offset[32];
    formatoffset(m.offset, offset, sizeof offset);
    return line + offset;
}

int FileEditor::showmarks() {
    std::vector<std::string> lines;
    std::vector<Mark*> list;
    Mark* before;
    int initial;
    {
        std::lock_guard<MarksLock> hold(marks.markslock);
        before = marks.cursormark();
        list = buildlines(*this, lines, initial);
    }
    const int chosen = picklist(*this, "Select mark", lines, initial);
    std::lock_guard<MarksLock> hold(marks.markslock);
    if (chosen < 0) {
        leavecursor(marks, nullptr, before);
        return -1;
    }
    Mark* m = list[static_cast<size_t>(chosen)];
    const int64_t d = m->offset;
    leavecursor(marks, m, before);
    ScreenPart* active = parts[static_cast<size_t>(activepart)]->activedatatype();
    const int64_t c = active ? active->itemoffset() : 0;
    return c < d ? movetoaligned(d - c) : moveto(d);
}

int FileEditor::deletemark() {
    std::lock_guard<MarksLock> hold(marks.markslock);
    std::vector<std::string> lines;
    Mark* before = marks.cursormark();
    int initial;
    std::vector<Mark*> list = buildlines(*this, lines, initial);
    const int chosen = picklist(*this, "Delete mark", lines, initial);
    if (chosen < 0) {
        leavecursor(marks, nullptr, before);
        return -1;
    }
    // The cursor goes before the chosen mark, so that it is off the mark
    // removed and nextmark continues with the one that followed it.
    Mark* m = list[static_cast<size_t>(chosen)];
    leavecursor(marks, m, before);
    marks.remove(m);
    return -1;
}

int FileEditor::clearmarks() {
    if (marks.isempty()) {
        message("No marks to clear");
        return -1;
    }
    const int answer = ask("Do you really want to clear all marks? (y/n)");
    if (answer != 'y' && answer != 'Y') {
        message("Cancelled!");
        return 0;
    }
    int removed;
    {
        std::lock_guard<MarksLock> hold(marks.markslock);
        removed = marks.clear();
    }
    messagef("%d marks deleted", removed);
    return 0;
}
