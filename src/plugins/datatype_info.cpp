// datatypeinfo: the datatype under the cursor described on the message line;
// inside a record, a window lists it below each datatype that holds it, up
// to the column.
#include <string>
#include <vector>

#include "datatypes/composed.h"
#include "datatypes/screen_part.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "ui/dialog_items.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

// The members of a composed datatype by their labels (their type names
// where they have none).
std::string memberlabels(ScreenPart& d) {
    if (!d.isa(HasSub::typeinfo))
        return "";
    HasSub& h = static_cast<HasSub&>(d);
    const bool repeat = d.isa(Repeat::typeinfo);
    std::string text = " [";
    for (int i = 0; i < (repeat ? 1 : h.count); i++) {
        ScreenPart* m = h.member(i);
        if (!m)
            continue;
        if (i > 0)
            text += ",";
        text += m->label.empty() ? m->type()->name : m->label;
    }
    return text + "]";
}

// One datatype's line, cut to width characters.
std::string describe(ScreenPart& d, int width) {
    char head[160];
    std::snprintf(head, sizeof head, "%s size %d (datatype %d)", d.type()->name, d.filebytes, d.screenbytes());
    std::string line = head;
    if (d.base != 0 && d.base != 256)
        line += " base: " + std::to_string(d.base);
    line += memberlabels(d) + " " + d.label;
    if (width > 0 && static_cast<int>(line.size()) > width)
        line.resize(static_cast<size_t>(width));
    return line;
}

// The lines from the column (first) down to the datatype under the cursor.
std::vector<std::string> describepath(ScreenPart& column, int width) {
    std::vector<std::string> lines;
    ScreenPart* d = column.activedatatype();
    for (;;) {
        lines.insert(lines.begin(), describe(*d, width));
        if (d == &column)
            break;
        d = d->parent;
        if (!d) {
            lines.insert(lines.begin(), "Error");  // a member cut off from its column
            break;
        }
    }
    return lines;
}

int showpath(const std::vector<std::string>& lines) {
    const int k = static_cast<int>(lines.size());
    const int rows = k + 4, cols = screen().width();
    Window* win = openDialogWindow(rows, cols, std::max(0, (screen().height() - rows) / 2), 0);
    if (!win)
        return 0;
    win->attribute(ColourElement::showback);
    for (int i = 0; i < k; i++)
        win->text(i + 1, 0, lines[static_cast<size_t>(i)].c_str(), cols);
    Dialog d;
    d.add<ok>("  ~Ok  ", k + 2, cols / 2 - 2, nullptr);
    return d.run(0);
}

} // namespace

int FileEditor::datatypeinfo() {
    ScreenPart* column = activecolumn();
    if (!column) {
        bell();
        message("No datatype");
        return -1;
    }
    const std::vector<std::string> lines = describepath(*column, screen().width() > 0 ? screen().width() : 80);
    message(lines.back().c_str());
    if (lines.size() > 1) {
        showDialog(*this, [&] { return showpath(lines); });
        message(lines.back().c_str());
    }
    return 0;
}
