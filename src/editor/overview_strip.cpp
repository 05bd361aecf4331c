// The overview strip: one column beside the offsets that shows, for the whole
// file scaled to the window's data rows, what each region holds (zeros, text,
// random bytes, other), the row of the cursor's region marked. The classes
// come from the editor's OverviewMap, worked out in the background; the
// refresh before each key draws the rows whose picture changed, so the strip
// fills in without a full repaint and no key waits for it.
#include <algorithm>

#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "overview/region_scale.h"

namespace {

// What a strip cell shows, as one number to compare with what was drawn:
// the symbol, and the element above it.
enum StripLook { regionlook = 0, herelook = 256, nolook = 512 };

RegionScale scaleof(const FileEditor& e) { return {e.mem.filesize, e.shownlines}; }

// The window column of the strip: after the offsets' digits, before their
// blank.
int stripcolumn(const FileEditor& e) { return e.offsets.offsetbase != 0 ? e.offsets.offsetwidth : 0; }

// What strip row r shows now.
int lookof(const FileEditor& e, const RegionScale& scale, int r) {
    if (!scale.hasregion(r))
        return nolook + ' ';
    const bool here = scale.rowof(e.screenstart + e.cursoroffset) == r;
    return (here ? herelook : regionlook) + classsymbol(e.overviewmap.rowclass(r));
}

// Draws look on strip row r and remembers it.
void drawlook(FileEditor& e, int r, int look) {
    const ColourElement element = look >= nolook     ? ColourElement::text
                                  : look >= herelook ? ColourElement::overviewhere
                                                     : ColourElement::overview;
    e.win->attribute(element);
    e.win->character(r, stripcolumn(e), static_cast<unsigned char>(look & 0xff));
    if (e.overviewdrawn.size() != size_t(e.shownlines))
        e.overviewdrawn.assign(size_t(e.shownlines), -1);
    e.overviewdrawn[size_t(r)] = look;
}

} // namespace

int FileEditor::overviewcolumns() const { return overviewshown ? 1 : 0; }

int FileEditor::leftcolumns() const { return offsets.columns() + overviewcolumns(); }

int FileEditor::overview() {
    overviewshown = !overviewshown;
    if (!overviewshown)
        overviewmap.hide();
    overviewdrawn.clear();
    // The strip's column comes from the data columns, or goes back to them.
    needlayout = true;
    return 0;
}

int FileEditor::overviewjump() {
    const RegionScale scale = scaleof(*this);
    const int row = int(cursoroffset / std::max(bytesperline, 1));
    if (!overviewshown || !scale.hasregion(row)) {
        bell();
        message(overviewshown ? "No region on this row of the overview" : "No overview shown (Alt-o)");
        return -1;
    }
    if (moveto(scale.begin(row)) < 0)
        return -1;
    // The cursor stays on its row, as the strip row chosen: the screen moves
    // so that the region's first item is there (or as near as the start of
    // the file allows). Items keep their grid: a screen moved by whole lines
    // keeps screenstart's phase.
    const int64_t at = screenstart + cursoroffset;
    const int64_t up = std::min<int64_t>(row, at / std::max(bytesperline, 1));
    const int64_t start = at - up * bytesperline;
    if (start != screenstart) {
        movescreen(start);
        cursoroffset = at - start;
        screenmoved();
    }
    return 0;
}

void FileEditor::drawoverviewrow(int r) {
    if (!overviewshown || !win || hscroll != 0 || r < 0 || r >= shownlines)
        return;
    const RegionScale scale = scaleof(*this);
    overviewmap.show(scale);
    drawlook(*this, r, lookof(*this, scale, r));
}

bool FileEditor::updateoverview() {
    if (!overviewshown || !win || needlayout || hscroll != 0)
        return false;
    const RegionScale scale = scaleof(*this);
    overviewmap.show(scale);
    bool drawn = false;
    for (int r = 0; r < shownlines; r++) {
        const int look = lookof(*this, scale, r);
        if (size_t(r) < overviewdrawn.size() && overviewdrawn[size_t(r)] == look)
            continue;
        drawlook(*this, r, look);
        drawn = true;
    }
    return drawn;
}

void FileEditor::updateshownoverviews() {
    updateoverview();
    const EditorList& l = editorList;
    for (int i = l.firstShown; i < l.endShown && i < l.count; i++) {
        FileEditor* e = l.editors[size_t(i)].get();
        if (e != this && e->updateoverview())
            e->win->stage();
    }
}
