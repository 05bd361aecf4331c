// The editor's window and its screen copy: making the window, moving bytes
// between the screen copy and the file store, and the refresh before each key.
#include <algorithm>
#include <string>

#include "datatypes/screen_part.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "store/platform.h"
#include "ui/keyboard.h"

int FileEditor::makewindow(int slot) {
    const EditorList& l = editorList;
    const int avail = screen().height() - l.reservedLines;
    const int shown = std::max(l.endShown - l.firstShown, 1);
    const int height = avail / shown;
    const int rows = slot == shown - 1 ? height + avail % shown : height;
    const int top = l.reservedLines + slot * height;
    win.reset();
    win = screen().openWindow(rows, screen().width(), top, 0, WindowKind::editor);
    if (!win) {
        messagef("newwin(%d,%d,%d,0) failed", rows, screen().width(), top);
        return -1;
    }
    // The terminal cursor is hidden: curses need not put it back after
    // each update, which saves a cursor move per key.
    win->leaveCursor(true);
    winindex = slot;
    winrows = rows;
    wincols = screen().width();
    winrow0 = top;
    return layout();
}

bool FileEditor::flushscreen() {
    if (!bufchanged)
        return true;
    if (screenlen > 0 && mem.putmem(screenstart, screenlen, screenbuf.data()) != screenlen) {
        // Kept in the screen copy: a later flush may succeed (the file grown
        // back), and until then leaving asks and saving refuses.
        modified = std::max(modified, 1);
        messagef("Change not stored: %s", unstoredreason().c_str());
        return false;
    }
    modified += 1;
    bufchanged = false;
    return true;
}

std::string FileEditor::unstoredreason() {
    platform::FileInformation now;
    int64_t held = -1;
    if (platform::fileInformation(mem.handle(), &now))
        held = now.device ? platform::fileSize(mem.handle()) : now.size;
    // Shortened by another program, or a size forced beyond the data.
    if (held >= 0 && held < mem.filesize)
        return "the file holds only " + std::to_string(held) + " bytes";
    return "the file can't be read there";
}

void FileEditor::loadscreen() {
    const int64_t got = mem.getmem(screenstart, static_cast<int64_t>(screenbuf.size()), screenbuf.data());
    // NOTFOUND (nothing readable there) is no length: the screen shows no data.
    screenlen = got == NOTFOUND || got < 0 ? 0 : static_cast<int>(got);
    needreload = false;
    // The copy is mem's now; a change a failed flush left in it is gone.
    bufchanged = false;
    changedbytes.reloaded();
}

void FileEditor::setposition(int64_t a) {
    const int64_t screen = std::max<int64_t>(int64_t(bytesperline) * shownlines, 1);
    const int64_t k = (a % std::max(mem.blocksize, 1)) % screen;
    cursoroffset = k;
    screenstart = a - k;
}

int64_t FileEditor::getwithflush(int64_t offset, int64_t count, unsigned char* buffer) {
    flushscreen();
    return mem.getmem(offset, count, buffer);
}

void FileEditor::refreshview() {
    refreshStep(*this);
    if (!win)
        return;
    if (needlayout && layout() < 0)
        return;
    if (needreload) {
        loadscreen();
        screenvalid = false;
    }
    // Keys already typed would make this picture stale at once: while one
    // waits, a full redraw is left to the refresh after it, and the terminal
    // is brought up to date only when none is waiting.
    const bool typedahead = inputPending();
    ScreenPart* active = activecolumn();
    if (active && showcursorat(active, cursoroffset) < 0)
        screenvalid = false;
    // A save, or a change of the store behind the screen copy, may have
    // made marked bytes equal to the disk again (or the other way round).
    if (changedbytes.outdated(shownbytes()))
        screenvalid = false;
    bool redrawn = false;
    if (!screenvalid || selection.active()) {
        screenvalid = false;
        if (typedahead)
            return;
        redraw();
        redrawn = true;
    } else if (active) {
        active->showcursor();
        if (labelchanged) {
            showlabel();
            labelchanged = false;
        }
    }
    updatemodifiedmark();
    updateshownoverviews();
    // Typed-ahead keys move the cursor on before the terminal shows this.
    if (!typedahead)
        drawinspector(false);
    showOffset();
    if (redrawn && !typedahead)
        updateinbands();
    win->stage();
    if (!typedahead)
        screen().update();
}
