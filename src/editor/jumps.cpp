// Jumps to absolute file offsets (marks, search, undo, the history) and the
// item grid they keep or set: which file bytes form one item is fixed by
// screenstart mod the active column's item size.
#include <algorithm>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

// a mod s, never negative.
int64_t phase(int64_t a, int64_t s) {
    const int64_t r = a % s;
    return r < 0 ? r + s : r;
}

} // namespace

// Item size of the active column (at least 1).
static int64_t itemsize(const FileEditor& e) {
    const ScreenPart* c = e.activecolumn();
    return c ? std::max(c->filebytes, 1) : 1;
}

int FileEditor::showcursorat(ScreenPart* c, int64_t o) {
    const int p = c->pos >= 0 && c->pos < c->width ? c->pos : std::max(c->width - 1, 0);
    const int h = c->scrollfor(o, p);
    if (h != hscroll) {
        hscroll = h;
        return -1;
    }
    const int perline = std::max(bytesperline, 1);
    return c->left + p + static_cast<int>((o % perline) / std::max(c->filebytes, 1)) * (c->width + c->apart) -
           hscroll;
}

bool FileEditor::realign(int64_t q) {
    const int64_t s = itemsize(*this);
    const int64_t p = phase(screenstart, s);
    if (p == q)
        return true;
    flushscreen();
    const int64_t h = p - q;
    const int64_t size = mem.filesize;
    const struct {
        int64_t offset, start;
    } candidates[] = {
        {cursoroffset + h, screenstart - h},
        {cursoroffset + h - s, screenstart + (s - h)},
        {cursoroffset + h + s, screenstart - (h + s)},
    };
    for (const auto& c : candidates) {
        if (c.offset >= 0 && c.start >= 0 && c.offset + c.start < size && c.offset < screenlen) {
            cursoroffset = c.offset;
            screenstart = c.start;
            needreload = true;
            return true;
        }
    }
    const int64_t l = h < 1 ? h + s : h;
    const int64_t f = h < 1 ? h : h - s;
    needreload = true;
    if (screenstart < l || cursoroffset >= screenlen - l) {
        screenstart -= f;
        cursoroffset += f;
        if (cursoroffset < 0) {
            cursoroffset = 0;
            if (screenstart >= size)
                screenstart = std::max<int64_t>(size - 1, 0);
            bell();
            return false;
        }
    } else {
        screenstart -= l;
        cursoroffset += l;
    }
    return true;
}

// The cursor on a: inside the screen only the cursor moves, otherwise the
// screen is placed around a.
static void place(FileEditor& e, int64_t a) {
    const int64_t screen = int64_t(e.bytesperline) * e.shownlines;
    if (a >= e.screenstart && a < e.screenstart + screen) {
        e.cursoroffset = a - e.screenstart;
    } else {
        e.flushscreen();
        e.setposition(std::min(a, e.mem.filesize - 1));
        e.needreload = true;
    }
}

// The last steps of a jump: the cursor on its item, then the new screen or
// the cursor alone drawn.
static void finishjump(FileEditor& e, bool align) {
    const int64_t s = itemsize(e);
    if (align)
        e.cursoroffset = s * (e.cursoroffset / s);
    if (e.needreload) {
        e.loadscreen();
        e.screenvalid = false;
    } else {
        e.drawcursorall();
    }
}

int FileEditor::moveto(int64_t a) {
    if (a < 0 || a >= mem.filesize) {
        bell();
        return -1;
    }
    const int64_t oldstart = screenstart;
    place(*this, a);
    const bool aligned = realign(phase(oldstart, itemsize(*this)));
    finishjump(*this, aligned);
    return 0;
}

int FileEditor::movetoaligned(int64_t a) {
    const bool inside = a >= 0 && a < mem.filesize;
    if (inside)
        place(*this, a);
    const bool aligned = realign(phase(a, itemsize(*this)));
    finishjump(*this, aligned);
    return inside ? 0 : -1;
}

int FileEditor::movetoplain(int64_t a) {
    if (a < 0 || a >= mem.filesize)
        return -1;
    place(*this, a);
    return 0;
}

int FileEditor::alignto(int64_t a) {
    const int64_t s = itemsize(*this);
    if (!realign(phase(a, s)))
        return -1;
    cursoroffset = s * (cursoroffset / s);
    return 0;
}

void FileEditor::gotooffset(int64_t fileoffset) { moveto(fileoffset); }

void FileEditor::advanceaftertyping() {
    ScreenPart* c = activecolumn();
    if (!c)
        return;
    if (c->cursorright() != 0)
        return;
    const int64_t s = itemsize(*this);
    if (cursoroffset < screenlen - s) {
        cursoroffset += s;
    } else if (screenstart + cursoroffset + s >= mem.filesize) {
        // Nothing follows in the file: the cursor stays on the last character.
        c->pos = c->width - 1;
        drawcursorall();
        return;
    } else {
        flushscreen();
        screenstart += bytesperline;
        if (screenstart >= mem.filesize) {
            screenstart -= bytesperline;
            drawcursorall();
            bell();
            return;
        }
        loadscreen();
        redraw();
        cursoroffset = cursoroffset - bytesperline + s;
    }
    drawcursorall();
    if (showcursorat(c, cursoroffset) < 0) {
        screenvalid = false;
        refreshview();
    }
}
