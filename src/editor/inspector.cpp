/*
 * Fits the inspector's rows into a window and rewrites only values whose text changed. A reserve
 * call must precede draw, since it sets the layout and row count draw reads. It also empties the
 * record of written texts, so the next draw that has values is a whole one.
 */
#include "editor/inspector.h"

#include <algorithm>

#include "editor/inspector_fields.h"
#include "ui/screen.h"

namespace {

// Rows a window keeps for its data however many the inspector would take.
constexpr int minimumdatarows = 3;

} // namespace

int Inspector::reserve(int cols, int rows) {
    written.clear();
    shownrows = 0;
    if (!shown) return 0;
    // The layout depends on width alone, so a change of height reuses it.
    if (cols != layoutcols) {
        layout = layoutinspector(cols);
        layoutcols = cols;
    }
    // With a 9-row layout, 10 rows give min(9, 7) = 7; 2 rows give -1, raised to 0.
    shownrows = std::clamp(std::min(layout.rows, rows - minimumdatarows), 0, layout.rows);
    return shownrows;
}

void Inspector::draw(Window& win, int top, const unsigned char* bytes, int available, bool whole) {
    if (shownrows == 0) return;
    win.attribute(ColourElement::text);
    if (written.size() != layout.values.size()) whole = true;
    if (whole) {
        written.assign(layout.values.size(), std::string());
        for (int r = 0; r < shownrows; r++)
            win.blanks(top + r, 0, win.cols());
        for (const InspectorLayout::Text& t : layout.texts)
            if (t.row < shownrows) win.text(top + t.row, t.col, t.text.c_str());
    }
    for (std::size_t k = 0; k < layout.values.size(); k++) {
        const InspectorLayout::Value& v = layout.values[k];
        if (v.row >= shownrows) continue;
        int cells = 0;
        const std::string text = inspectortext(v.field, bytes, available, cells);
        if (!whole && text == written[k]) continue;
        win.text(top + v.row, v.col, text.c_str());
        // Clears what a longer earlier text left in the field.
        if (cells < v.width) win.blanks(top + v.row, v.col + cells, v.width - cells);
        written[k] = text;
    }
}
