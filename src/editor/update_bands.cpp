// Sending a redrawn window to the terminal column by column.
//
// Curses writes each changed row from its first to its last changed cell and
// re-sends unchanged cells shorter than a cursor move. The reverse-video
// blanks between columns never change, but on a new page they sit between
// changed cells: each is sent again between two attribute changes, which
// costs far more than moving past it. When the rows go out in bands that end
// at those blanks, every blank is at the edge of a band and stays unsent.
// The screen ends the same; only the order of the writes changes.
#include <curses.h>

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

// Copies the rows' cells left of column `end` to the terminal.
void sendband(WINDOW* win, int rows, int end) {
    WINDOW* band = derwin(win, rows, end, 0, 0);
    if (!band)
        return;
    leaveok(band, TRUE);  // as the window: no cursor placing after the band
    touchwin(band);
    wnoutrefresh(band);
    delwin(band);
    doupdate();
}

} // namespace

void FileEditor::updateinbands() {
    // A cleared terminal is painted whole by the first update; bands would
    // only add to it.
    if (!win || is_cleared(curscr))
        return;
    const int rows = winrows - (nomessageline ? 0 : 1);
    if (rows <= 0)
        return;
    for (int end : bandends(*this))
        sendband(win, rows, end);
}
