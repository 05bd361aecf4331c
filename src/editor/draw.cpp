// Drawing an editor's window: the whole window, one row, a changed range and
// the cursor, through putcells, which maps the columns' drawing elements on
// the colour elements.
#include <algorithm>
#include <cstdio>

#include "editor/editor_list.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

ColourElement colourof(DrawElement element) {
    switch (element) {
    case DrawElement::selection: return ColourElement::selection;
    case DrawElement::cursor: return ColourElement::cursor;
    case DrawElement::selcursor: return ColourElement::selcursor;
    case DrawElement::cursorpas: return ColourElement::cursorpas;
    case DrawElement::spaceafter: return ColourElement::spaceafter;
    case DrawElement::changed: return ColourElement::changed;
    case DrawElement::text: break;
    }
    return ColourElement::text;
}

// Writes n blanks at row, col with the element's attribute.
void blanks(Window* win, int row, int col, int n, ColourElement element) {
    if (n <= 0)
        return;
    win->attribute(element);
    win->blanks(row, col, n);
}

// Window column just right of the last item of column p (its apart blanks
// after the last item excluded), in virtual columns.
int columnend(const ScreenPart& p, int perline) {
    return p.left + (perline / std::max(p.filebytes, 1)) * (p.apart + p.width) - p.apart;
}

} // namespace

void FileEditor::putcells(int row, int col, const char* text, int n, DrawElement element) {
    if (!win || n <= 0)
        return;
    win->attribute(colourof(element));
    win->text(row, col, text, n);
}

// Rows 0 .. filledrows() - 1 carry data or the offset after the last data.
static int filledrows(const FileEditor& e) {
    const int perline = std::max(e.bytesperline, 1);
    return std::min((e.screenlen + perline - 1) / perline + 1, e.shownlines);
}

// The offset at the start of row r (offsets column, when shown and not
// scrolled away).
static void drawoffset(FileEditor& e, int r) {
    if (e.offsets.offsetbase == 0 || e.hscroll != 0)
        return;
    char text[32];
    e.formatoffset(e.screenstart + int64_t(r) * e.bytesperline, text, sizeof text);
    e.win->attribute(ColourElement::text);
    e.win->text(r, 0, text, e.offsets.offsetwidth);
    blanks(e.win.get(), r, e.offsets.offsetwidth + e.overviewcolumns(), 1, ColourElement::spaceafter);
}

// Whether column p reaches into the visible part of the line.
static bool reachesview(const FileEditor& e, const ScreenPart& p) {
    return columnend(p, e.bytesperline) + p.spaceafter >= e.hscroll;
}

bool FileEditor::changedat(int64_t o, int64_t n) { return changedbytes.differs(shownbytes(), o, n); }

void FileEditor::redraw() {
    if (!win)
        return;
    // Drawn whole, the window shows the bytes compared anew.
    changedbytes.invalidate();
    ScreenPart* active = activecolumn();
    if (active)
        showcursorat(active, cursoroffset);
    win->erase();
    const int perline = std::max(bytesperline, 1);
    for (int r = screenlen / perline; r < shownlines; r++)
        blanks(win.get(), r, 0, viewwidth, ColourElement::text);
    const int rows = filledrows(*this);
    const int datarowsshown = std::min((screenlen + perline - 1) / perline, shownlines - 1);
    for (int r = 0; r <= datarowsshown; r++)
        drawoffset(*this, r);
    overviewdrawn.clear();
    for (int r = 0; r < shownlines; r++)
        drawoverviewrow(r);
    int last = -1;
    for (int i = 0; i < static_cast<int>(parts.size()); i++) {
        ScreenPart& p = *parts[i];
        if (p.left >= viewwidth + hscroll)
            break;
        if (!reachesview(*this, p))
            continue;
        const int start = p.left - hscroll;
        if (i > 0 && start > 0 && start < viewwidth) {
            const int gap = parts[i - 1]->spaceafter;
            const int from = std::max(start - gap, 0);
            for (int r = 0; r < rows; r++)
                blanks(win.get(), r, from, start - from, ColourElement::spaceafter);
        }
        p.drawupto(screenlen);
        last = i;
    }
    if (last >= 0) {
        const int from = std::max(columnend(*parts[last], perline) - hscroll, 0);
        for (int r = 0; r < rows; r++)
            blanks(win.get(), r, from, viewwidth - from, ColourElement::text);
    }
    drawinspector(true);
    drawcursorall();
    if (!nomessageline)
        showPending();
    screenvalid = true;
}

void FileEditor::redrawrow(int r) {
    if (!win || r < 0 || r >= winrows)
        return;
    blanks(win.get(), r, 0, viewwidth, ColourElement::text);
    drawoffset(*this, r);
    drawoverviewrow(r);
    const int n = static_cast<int>(parts.size());
    const bool fullrow = int64_t(r + 1) * bytesperline <= screenlen;
    for (int i = 0; i < n; i++) {
        ScreenPart& p = *parts[i];
        if (p.left >= viewwidth + hscroll)
            break;
        if (!reachesview(*this, p))
            continue;
        p.drawrow(r);
        if (i < n - 1 && fullrow) {
            const int from = std::max(columnend(p, bytesperline) - hscroll, 0);
            const int to = std::min(columnend(p, bytesperline) + p.spaceafter - hscroll, viewwidth);
            blanks(win.get(), r, from, to - from, ColourElement::spaceafter);
        }
    }
}

void FileEditor::redrawrange(int64_t o, int64_t n) {
    for (auto& p : parts)
        p->drawrange(o, n);
}

void FileEditor::drawcursorall() {
    if (needlayout)
        return;
    const bool current = this == currentEditor();
    for (auto& p : parts) {
        if (current)
            p->drawcursor(cursoroffset);
        else
            p->erasecursor();
    }
    lastcursor = cursoroffset;
}
