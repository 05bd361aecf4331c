// The layout of an editor's window: how many bytes one row shows, where each
// column starts, and which columns (and offsets) must go when the window is
// too narrow for them.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <vector>

#include "datatypes/ascii.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

// Largest screen copy the layout allocates; a column set that needs more
// counts as one that does not fit.
constexpr int64_t maxScreenBytes = int64_t(1) << 28;

// The group size: the item sizes reduced so that sizes dividing one another
// count once, then multiplied. 0 when the product grows past maxScreenBytes.
int64_t groupsize(const std::vector<std::unique_ptr<ScreenPart>>& parts) {
    std::vector<int64_t> fb;
    for (const auto& p : parts)
        fb.push_back(std::max<int64_t>(p->filebytes, 1));
    const std::size_t n = fb.size();
    for (std::size_t j = 0; j < n; j++) {
        for (std::size_t k = j + 1; k < n; k++) {
            if (fb[j] % fb[k] == 0) {
                fb[k] = 1;
            } else if (fb[k] % fb[j] == 0) {
                fb[j] = 1;
                break;
            }
        }
    }
    int64_t u = 1;
    for (int64_t f : fb) {
        u *= f;
        if (u > maxScreenBytes)
            return 0;
    }
    return u;
}

} // namespace

int FileEditor::computebytesperline() {
    const int n = static_cast<int>(parts.size());
    if (n == 0)
        return 0;
    int64_t a = -int64_t(parts[n - 1]->apart);
    for (int i = 0; i < n - 1; i++)
        a += int64_t(parts[i]->spaceafter) - parts[i]->apart;
    const int64_t u = groupsize(parts);
    if (u == 0)
        return 0;
    int64_t s = 0;
    for (const auto& p : parts)
        s += (u / std::max(p->filebytes, 1)) * (int64_t(p->width) + p->apart);
    // A group that takes no room at all still takes one column, so that the
    // division below stays defined.
    s = std::max<int64_t>(s, 1);
    const int64_t w = wincols;
    const int64_t d = leftcolumns();
    // The screen copy holds a line per data row: a line it cannot hold does
    // not fit, as the layout would find and drop columns for.
    const int64_t rows = std::max(datarows, 1);
    if (s < w - d - a) {
        const int64_t perline = u * ((w - d - a) / s);
        if (perline * rows > maxScreenBytes)
            return 0;
        linewidth = static_cast<int>(w);
        return static_cast<int>(perline);
    }
    if (s >= INT_MAX - 1 - a - d || u * rows > maxScreenBytes)
        return 0;
    linewidth = static_cast<int>(a + s + d);
    return static_cast<int>(u);
}

namespace {

// Places the columns one after the other behind the offsets column.
void placecolumns(std::vector<std::unique_ptr<ScreenPart>>& parts, int d, int bytesperline) {
    int left = d;
    for (auto& p : parts) {
        p->left = left;
        p->top = 0;
        const int g = bytesperline / std::max(p->filebytes, 1);
        left += g * p->width + (g - 1) * p->apart + p->spaceafter;
    }
}

// Tries the current columns: true when they fit and the screen copy could be
// allocated.
bool tryplacing(FileEditor& e) {
    const int d = e.leftcolumns();
    const int perline = e.computebytesperline();
    if (perline <= 0 || int64_t(perline) * e.datarows > maxScreenBytes)
        return false;
    e.bytesperline = perline;
    e.activepart = std::min(e.activepart, static_cast<int>(e.parts.size()) - 1);
    e.shownlines = e.datarows;
    placecolumns(e.parts, d, perline);
    try {
        e.screenbuf.assign(static_cast<std::size_t>(perline) * e.shownlines, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    e.screenlen = static_cast<int>(e.screenbuf.size());
    return true;
}

// One step of giving up room: the last column goes, a lone column of larger
// items becomes text, then the overview strip, then the offsets column goes. False when nothing is
// left to give up.
bool shrink(FileEditor& e) {
    if (e.parts.size() >= 2) {
        e.parts.pop_back();
        e.activepart = std::min(e.activepart, static_cast<int>(e.parts.size()) - 1);
        return true;
    }
    if (e.parts.size() == 1 && e.parts[0]->filebytes != 1) {
        e.parts[0] = std::make_unique<Ascii>(&e);
        e.parts[0]->recompute();
        e.activepart = 0;
        return true;
    }
    if (e.overviewshown) {
        e.overview();
        return true;
    }
    if (e.offsets.offsetbase == 0)
        return false;
    e.offsets.offsetbase = 0;
    return true;
}

// Keeps the cursor on the same file byte after the geometry changed.
void keepcursor(FileEditor& e, int64_t oldoffset, int oldperline) {
    const int64_t size = e.mem.filesize;
    const int64_t perline = e.bytesperline;
    const int64_t screen = perline * e.shownlines;
    const int64_t c = e.screenstart + oldoffset;
    if (oldoffset < 0 || oldoffset >= screen) {
        int64_t oldrow = oldoffset / std::max(oldperline, 1);
        while (oldrow < 0)
            oldrow += perline;
        e.screenstart = c - std::min<int64_t>(oldrow, e.shownlines - 1) * perline;
        const int64_t o = c - e.screenstart;
        e.cursoroffset = o >= 0 && o < screen ? o : 0;
    } else {
        e.cursoroffset = oldoffset;
    }
    if (e.screenstart < 0 || c >= size) {
        // An empty file has no last byte: the screen starts at 0.
        e.screenstart = std::max<int64_t>(size - 1, 0);
        e.cursoroffset = 0;
    }
}

} // namespace

bool FileEditor::fitcolumns() {
    if (datarows < 1 || parts.empty())
        return false;
    while (!tryplacing(*this)) {
        if (!shrink(*this)) {
            screenbuf.clear();
            screenlen = 0;
            return false;
        }
    }
    return true;
}

int FileEditor::layout() {
    datarows = winrows - (nomessageline ? 0 : 1);
    datarows -= inspector.reserve(wincols, datarows);
    flushscreen();
    for (auto& p : parts)
        p->recompute();
    screenbuf.clear();
    screenbuf.shrink_to_fit();
    screenlen = 0;
    const int oldperline = bytesperline;
    const int64_t oldoffset = cursoroffset;
    if (!fitcolumns()) {
        bytesperline = oldperline;
        return -1;
    }
    keepcursor(*this, oldoffset, oldperline);
    ScreenPart* active = activecolumn();
    const int fb = std::max(active->filebytes, 1);
    cursoroffset = fb * (cursoroffset / fb);
    needlayout = false;
    needreload = true;
    viewwidth = wincols;
    scrollstep = viewwidth / 8 + 1;
    hscroll -= hscroll % scrollstep;
    showcursorat(active, cursoroffset);
    active->showcursor();
    for (auto& p : parts)
        p->makelabel();
    loadscreen();
    showcursorat(active, cursoroffset);
    redraw();
    win->stage();
    return 0;
}
