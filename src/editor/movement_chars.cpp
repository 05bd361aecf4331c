// Cursor movement inside the screen: by character, item, member and line.
#include <algorithm>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

// Three moves are tried in turn: within the item, to the next item on the screen, and last a
// scroll by one item.
int FileEditor::nextchar() {
    ScreenPart* c = activecolumn();
    if (!c)
        return -1;
    // Kept because cursorright may have changed pos even when it reports that the item has no
    // further character.
    const int oldpos = c->pos;
    if (c->cursorright() != 0) {
        drawcursorall();
        return 0;
    }
    const int64_t s = std::max(c->filebytes, 1);
    // With screenlen 256 and items of 4, offset 248 still steps to 252; from 252 the screen must
    // scroll.
    if (cursoroffset < screenlen - s) {
        cursoroffset += s;
        drawcursorall();
        return 0;
    }
    if (screenstart + s + cursoroffset >= mem.filesize) {
        // Refused: the cursor stays on the character it was on.
        c->pos = oldpos;
        bell();
        return -1;
    }
    // cursoroffset stays as it is while screenstart grows by s, which is what moves the cursor one
    // item on in the file.
    flushscreen();
    screenstart += s;
    loadscreen();
    screenvalid = false;
    return 0;
}

int FileEditor::backchar() {
    ScreenPart* c = activecolumn();
    if (!c)
        return -1;
    const int oldpos = c->pos;
    if (c->cursorleft() != 0) {
        drawcursorall();
        return 0;
    }
    const int64_t s = std::max(c->filebytes, 1);
    if (cursoroffset >= s) {
        cursoroffset -= s;
        drawcursorall();
        return 0;
    }
    // A whole item must lie before the screen: with items of 4 and screenstart 2 the move is
    // refused and pos restored.
    if (screenstart - s < 0) {
        c->pos = oldpos;
        bell();
        return -1;
    }
    flushscreen();
    screenstart -= s;
    loadscreen();
    screenvalid = false;
    return -1;
}

namespace {

// Runs step n times; stops with -1 at the first failure.
int repeatmove(FileEditor& e, int (FileEditor::*step)(), int n) {
    // Steps made before a failure are not undone.
    for (int i = 0; i < n; i++)
        if ((e.*step)() < 0)
            return -1;
    return 0;
}

} // namespace

int FileEditor::nextitem() {
    ScreenPart* c = activecolumn();
    return c ? repeatmove(*this, &FileEditor::nextchar, c->width) : -1;
}

int FileEditor::backitem() {
    ScreenPart* c = activecolumn();
    return c ? repeatmove(*this, &FileEditor::backchar, c->width) : -1;
}

int FileEditor::nextsubitem() {
    ScreenPart* c = activecolumn();
    if (!c)
        return -1;
    ScreenPart* m = c->activedatatype();
    int n = m->width;
    // The gap after a member is crossed only while it lies inside the item. With an item width of
    // 8, members of 2 and a gap of 1, pos 3 gives 3 steps, but pos 6 gives 2, since 2 + 1 + 6
    // exceeds 8.
    if (m != c && c->width >= m->width + m->spaceafter + c->pos)
        n += m->spaceafter;
    return repeatmove(*this, &FileEditor::nextchar, n);
}

int FileEditor::backsubitem() {
    ScreenPart* c = activecolumn();
    if (!c)
        return -1;
    ScreenPart* m = c->activedatatype();
    int n = m->width;
    if (m != c && c->pos - m->width - m->spaceafter >= 0)
        n += m->spaceafter;
    return repeatmove(*this, &FileEditor::backchar, n);
}

int FileEditor::beginline() {
    ScreenPart* c = activecolumn();
    if (!c)
        return -1;
    // Integer division finds the row: at 16 bytes per line, offset 37 becomes 32.
    cursoroffset = bytesperline * (cursoroffset / bytesperline);
    c->pos = 0;
    drawcursorall();
    return 0;
}

int FileEditor::endline() {
    ScreenPart* c = activecolumn();
    if (!c)
        return -1;
    // Aims at the row's last byte, 47 for offset 37 at 16 per line; placeclamped then pulls it
    // back to the file's end if needed and to the start of its item, 44 for items of 4.
    placeclamped(bytesperline * (cursoroffset / bytesperline + 1) - 1);
    c->savedpos = c->pos;
    c->pos = c->width - 1;
    drawcursorall();
    return 0;
}
