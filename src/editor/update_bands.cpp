// Sending a redrawn window to the terminal column by column.
//
// Curses writes each changed row from its first to its last changed cell and
// re-sends unchanged cells shorter than a cursor move. The reverse-video
// blanks between columns never change, but on a new page they sit between
// changed cells: each is sent again between two attribute changes, which
// costs far more than moving past it. When the rows go out in bands that end
// at those blanks, every blank is at the edge of a band and stays unsent.
// The screen ends the same; only the order of the writes changes.
#include <vector>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

// Window columns at which a column starts right of the window's left edge:
// the ends of the bands.
std::vector<int> bandends(const FileEditor& e) {
    std::vector<int> ends;
    for (const auto& p : e.parts) {
        const int x = p->left - e.hscroll;
        if (x >= e.viewwidth)
            break;
        if (x > 0 && (ends.empty() || x > ends.back()))
            ends.push_back(x);
    }
    return ends;
}

} // namespace

void FileEditor::updateinbands() {
    // A cleared terminal is painted whole by the first update; bands would
    // only add to it.
    if (!win || screen().cleared())
        return;
    const int rows = winrows - (nomessageline ? 0 : 1);
    if (rows <= 0)
        return;
    for (int end : bandends(*this))
        win->sendBand(rows, end);
}
