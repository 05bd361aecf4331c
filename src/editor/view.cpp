// The editor's window: making it and bringing it up to date.
#include <curses.h>

#include <cinttypes>

#include "core/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/terminal.h"
#include "editor/file_editor.h"

int FileEditor::makewindow(int slot) {
    InterruptHold hold;
    const EditorList& l = editorList;
    const int avail = LINES - l.reservedLines;
    const int shown = l.endShown - l.firstShown;
    const int height = avail / shown;
    const int rows = slot == shown - 1 ? height + avail % shown : height;
    const int top = l.reservedLines + slot * height;
    if (win)
        delwin(win);
    win = newwin(rows, COLS, top, 0);
    if (!win) {
        messagef("newwin(%d,%d,%d,0) failed", rows, COLS, top);
        return -1;
    }
    winindex = slot;
    winrows = rows;
    wincols = COLS;
    winrow0 = top;
    datarows = winrows - (nomessageline ? 0 : 1);
    needlayout = true;
    return 0;
}

void FileEditor::refreshview() {
    refreshStep(*this);
    if (!win)
        return;
    if (needlayout) {
        werase(win);
        needlayout = false;
        showPending();
    }
    wnoutrefresh(win);
    doupdate();
}
