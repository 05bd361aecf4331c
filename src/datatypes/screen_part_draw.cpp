// Drawing a column: every item is placed by its screen offset, cut to the
// visible part of the data area and written through the editor's putcells.
// Items are formatted only when some of them is visible.
#include <algorithm>
#include <cstring>

#include "datatypes/scratch.h"
#include "datatypes/screen_part.h"

void ScreenPart::itemplace(int64_t o, int& row, int& col) const {
    int L = std::max(editor->bytesperline, 1);
    int fb = std::max(filebytes, 1);
    row = static_cast<int>(o / L) + top;
    col = left + static_cast<int>((o % L) / fb) * (width + apart);
}

// Bytes left over at the end of a line belong to its last whole item. With 10 bytes per line and
// 4-byte items, offset 9 gives k = 2, which is cut to 1, so the result is 4.
int64_t ScreenPart::itemstart(int64_t o) const {
    int L = std::max(editor->bytesperline, 1);
    int fb = std::max(filebytes, 1);
    int64_t k = (o % L) / fb;
    int64_t perline = std::max(L / fb, 1);
    if (k >= perline) k = perline - 1;
    return (o / L) * L + k * fb;
}

// Only an item that lies wholly in the file and in screenbuf is formatted. One the file ends
// inside shows "X" in its first cell, and one past the end stays blank.
void ScreenPart::itemtext(int64_t o, char* out) {
    int64_t r = editor->filesize() - (editor->screenstart + o);
    std::memset(out, ' ', static_cast<std::size_t>(width));
    bool inbuffer = o >= 0 && o + filebytes <= static_cast<int64_t>(editor->screenbuf.size());
    if (r >= filebytes && inbuffer)
        formatitem(editor->screenbuf.data() + o, out);
    else if (r >= 1 && width > 0)
        out[0] = 'X';
}

void ScreenPart::drawitem(int64_t o, DrawElement el) {
    int row, col;
    itemplace(o, row, col);
    int h = editor->hscroll, vw = editor->viewwidth;
    // This test comes before itemtext so that an item scrolled out of view costs no formatting.
    if (col + width <= h || col >= h + vw || width <= 0) return;
    Scratch<char> text(static_cast<std::size_t>(width) + 101);
    itemtext(o, text);
    // start and end are character indexes inside the item. With col 34, width 11, hscroll 40 and a
    // view of 80, characters 6 to 10 are written from window column 0.
    int start = std::max(0, h - col);
    int end = std::min(width, h + vw - col);
    putitemcells(o, row, col + start - h, text, start, end - start, el);
}

void ScreenPart::putitemcells(int64_t, int row, int x, const char* text, int from, int n,
                              DrawElement element) {
    editor->putcells(row, x, text + from, n, element);
}

void ScreenPart::drawapart(int64_t o) {
    if (apart <= 0) return;
    int row, col;
    itemplace(o, row, col);
    int h = editor->hscroll, vw = editor->viewwidth;
    // The gap is cut to the view and also to the column's own width, so a large apart cannot paint
    // over whatever stands to the right.
    int from = std::max({col + width, h, left});
    int to = std::min({col + width + apart, h + vw, left + columnwidth()});
    static const char blanks[] = "                                ";
    // The gap goes out in pieces of at most 32 blanks, the length of the constant; 70 cells take
    // 32, 32 and 6.
    for (int x = from; x < to; x += 32)
        editor->putcells(row, x - h, blanks, std::min(32, to - x), DrawElement::text);
}

// The element of the item of n bytes at screen offset o outside the cursor:
// the selection hides the changed mark while it lasts.
static DrawElement dataelement(DatatypeEditor* e, int64_t o, int64_t n) {
    // An item counts as selected by its first byte alone, while the changed test looks at all n
    // bytes.
    if (e->inselection(e->screenstart + o)) return DrawElement::selection;
    return e->changedat(o, n) ? DrawElement::changed : DrawElement::text;
}

// Redraws each item that overlaps the n bytes at o, even partly, and leaves the gaps alone. With
// 4-byte items, o = 6 and n = 3 redraw the items at 4 and 8.
void ScreenPart::drawrange(int64_t o, int64_t n) {
    if (n <= 0 || filebytes <= 0) return;
    int L = std::max(editor->bytesperline, 1);
    int perline = L / filebytes;
    int64_t size = static_cast<int64_t>(editor->screenbuf.size());
    for (int64_t line = o / L; line <= (o + n - 1) / L; ++line) {
        for (int k = 0; k < perline; ++k) {
            int64_t start = line * L + static_cast<int64_t>(k) * filebytes;
            if (start >= o + n || start >= size) break;
            if (start + filebytes <= o) continue;
            drawitem(start, dataelement(editor, start, filebytes));
        }
    }
}

// A line holds only whole items, so nothing is drawn when filebytes exceeds bytesperline. The last
// item gets no gap after it.
void ScreenPart::drawrow(int r) {
    int line = r - top;
    if (line < 0 || filebytes <= 0) return;
    int L = std::max(editor->bytesperline, 1);
    int perline = L / filebytes;
    for (int k = 0; k < perline; ++k) {
        int64_t start = static_cast<int64_t>(line) * L + static_cast<int64_t>(k) * filebytes;
        if (start >= editor->screenlen) break;
        drawitem(start, dataelement(editor, start, filebytes));
        if (k < perline - 1) drawapart(start);
    }
}

// Draws from the top of the window each item that starts before o, gaps included; an item that
// straddles o is drawn whole.
void ScreenPart::drawupto(int64_t o) {
    if (filebytes <= 0) return;
    int L = std::max(editor->bytesperline, 1);
    int perline = L / filebytes;
    int64_t size = static_cast<int64_t>(editor->screenbuf.size());
    for (int64_t line = 0; line * L < o && line * L < size; ++line) {
        for (int k = 0; k < perline; ++k) {
            int64_t start = line * L + static_cast<int64_t>(k) * filebytes;
            if (start >= o) break;
            drawitem(start, dataelement(editor, start, filebytes));
            if (k < perline - 1) drawapart(start);
        }
    }
}

void ScreenPart::erasecursor() {
    int64_t last = editor->lastcursor;
    // lastcursor may no longer lie on the screen, for example when less data is shown; the first
    // item is then redrawn instead.
    if (last < 0 || last >= editor->screenlen) last = 0;
    int64_t start = itemstart(last);
    drawitem(start, dataelement(editor, start, filebytes));
}

void ScreenPart::drawcursor(int64_t o) {
    // The old cursor must go first: when it stands in the same item, erasing later would overwrite
    // the new one.
    erasecursor();
    int64_t start = itemstart(o);
    bool selected = editor->inselection(editor->screenstart + start);
    // A pos equal to width means the column is passive, and the whole item is then marked instead
    // of one character.
    if (pos >= 0 && pos < width) {
        int row, col;
        itemplace(start, row, col);
        int x = col + pos - editor->hscroll;
        if (x >= 0 && x < editor->viewwidth) {
            // The whole item is formatted even though one cell is drawn, because putitemcells
            // picks character pos out of the full text.
            Scratch<char> text(static_cast<std::size_t>(width) + 101);
            itemtext(start, text);
            putitemcells(start, row, x, text, pos, 1,
                         selected ? DrawElement::selcursor : DrawElement::cursor);
        }
        if (pos != announcedpos) {
            // Stored before the call, so that a reset to -1 made while cursormoved runs is not
            // overwritten. This happens even when the cursor is scrolled out of view.
            announcedpos = pos;
            cursormoved(pos);
        }
    } else {
        drawitem(start, selected ? DrawElement::selection : DrawElement::cursorpas);
    }
}
