// Movement by rows and pages, the screen scrolled by rows, items and bytes,
// and the ends of the file. Every move of screenstart writes the screen copy
// back first and reads it again afterwards.
#include <algorithm>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

int64_t FileEditor::screensize() const { return int64_t(bytesperline) * shownlines; }

// At least 1, because callers divide by it.
int64_t FileEditor::activeitemsize() const {
    const ScreenPart* c = activecolumn();
    return c ? std::max(c->filebytes, 1) : 1;
}

// Must be followed by screenmoved: until then the screen copy still holds the bytes of the old
// start. Callers may correct cursoroffset in between.
void FileEditor::movescreen(int64_t start) {
    flushscreen();
    screenstart = start;
}

void FileEditor::screenmoved() {
    loadscreen();
    screenvalid = false;
}

// Limits the offset to the file, then rounds down to an item start. With size 100, screenstart 64
// and items of 4, offset 47 would be byte 111, so it becomes 35 and then 32.
void FileEditor::placeclamped(int64_t offset) {
    const int64_t size = mem.filesize;
    cursoroffset = std::max<int64_t>(offset, 0);
    if (screenstart + cursoroffset >= size) {
        bell();
        if (screenstart >= size) {
            // An empty file keeps its screen at 0.
            movescreen(std::max<int64_t>(size - 1, 0));
            screenmoved();
        }
        cursoroffset = std::max<int64_t>(size - screenstart - 1, 0);
    }
    const int64_t s = activeitemsize();
    cursoroffset = s * (cursoroffset / s);
}

int FileEditor::linedown() {
    const int64_t perline = bytesperline;
    // The cursor moves within the screen only if a row is shown below it and the byte one row on
    // exists; otherwise the screen scrolls.
    if (cursoroffset / perline < shownlines - 1 && screenstart + cursoroffset + perline < mem.filesize) {
        cursoroffset += perline;
        drawcursorall();
        return 0;
    }
    return scrollup();
}

int FileEditor::lineup() {
    if (cursoroffset / bytesperline > 0) {
        cursoroffset -= bytesperline;
        drawcursorall();
        return 0;
    }
    return edscholldown();
}

int FileEditor::scrollup() {
    const int64_t perline = bytesperline;
    if (screenstart + perline >= mem.filesize) {
        bell();
        return -1;
    }
    movescreen(screenstart + perline);
    // Going up one row cancels the scroll, so the cursor keeps its byte. With size 100 and 16 per
    // line, a scroll from 0 to 16 turns offset 90 into 74, still byte 90.
    if (screenstart + cursoroffset >= mem.filesize)
        cursoroffset = std::max<int64_t>(0, cursoroffset - perline);
    screenmoved();
    redraw();
    return 0;
}

int FileEditor::edscholldown() {
    if (screenstart < 1) {
        bell();
        return -1;
    }
    // Less than a row remains above. The remainder keeps the items aligned as they were: start 10
    // with items of 4 goes to 2, not 0.
    if (screenstart < bytesperline) {
        bell();
        movescreen(screenstart % activeitemsize());
    } else {
        movescreen(screenstart - bytesperline);
    }
    screenmoved();
    redraw();
    return 0;
}

int FileEditor::pagedown() {
    const int64_t size = mem.filesize;
    // Refused once the file's last byte is on the screen, so the new start is always inside the
    // file and the offset computed below cannot be negative.
    if (screenstart >= size - screensize()) {
        bell();
        return -1;
    }
    movescreen(screenstart + screensize());
    if (screenstart + cursoroffset >= size)
        cursoroffset = size - screenstart - 1;
    screenmoved();
    return 0;
}

int FileEditor::pageup() {
    if (screensize() < screenstart) {
        movescreen(screenstart - screensize());
    } else {
        bell();
        movescreen(screenstart % activeitemsize());
    }
    screenmoved();
    return 0;
}

int FileEditor::beginpage() {
    cursoroffset %= bytesperline;
    drawcursorall();
    return 0;
}

int FileEditor::endpage() {
    // Same column in the last row: with 16 per line and 10 rows, offset 37 gives 5 + 160 - 16 =
    // 149.
    placeclamped(cursoroffset % bytesperline + screensize() - bytesperline);
    drawcursorall();
    return 0;
}

int FileEditor::middlepage() {
    // The same figures give 5 + 80 - 16 = 69, the fifth row.
    placeclamped(cursoroffset % bytesperline + screensize() / 2 - bytesperline);
    drawcursorall();
    return 0;
}

int FileEditor::beginfile() {
    if (mem.filesize < 1) {
        bell();
        return -1;
    }
    return moveto(0);
}

int FileEditor::endfile() {
    if (mem.filesize < 1) {
        bell();
        return -1;
    }
    return moveto(mem.filesize - 1);
}

int FileEditor::postotop() {
    const int64_t s = activeitemsize();
    // The item under the cursor becomes the first on the screen; offset 37 with items of 4
    // advances the start by 36.
    movescreen(screenstart + s * (cursoroffset / s));
    cursoroffset = 0;
    screenmoved();
    return 0;
}

int FileEditor::scrollbyte() {
    const int64_t size = mem.filesize;
    if (screenstart + 1 >= size) {
        bell();
        return -1;
    }
    movescreen(screenstart + 1);
    // The offset is otherwise kept, so the cursor moves on one byte with the screen until it meets
    // the last byte.
    if (screenstart + cursoroffset >= size)
        cursoroffset = size - screenstart - 1;
    screenmoved();
    return 0;
}

int FileEditor::scrollbackbyte() {
    int64_t start = screenstart - 1;
    if (start < 0) {
        start = 0;
        bell();
    }
    movescreen(start);
    screenmoved();
    return -1;
}

int FileEditor::scrollitem() {
    const int64_t s = activeitemsize();
    // The cursor's offset is part of the test, so after the scroll it still lies inside the file
    // and needs no correction.
    if (screenstart + s + cursoroffset >= mem.filesize) {
        bell();
        return -1;
    }
    movescreen(screenstart + s);
    screenmoved();
    return 0;
}

int FileEditor::scrollbackitem() {
    const int64_t s = activeitemsize();
    if (screenstart - s < 0) {
        bell();
    } else {
        movescreen(screenstart - s);
        screenmoved();
    }
    return -1;
}
