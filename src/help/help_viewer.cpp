#include "help/help_viewer.h"

#include <algorithm>

#include "help/help_host.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

enum class PageChoice { end, next, prev, resized };

// Draws the page of rows lines from first and runs its buttons.
PageChoice showPage(const HelpText& text, int first, int rows) {
    const int total = static_cast<int>(text.lines.size());
    const int height = rows + 4;
    Window* win = openDialogWindow(height, screen().width(), (screen().height() - height) / 2, 0);
    if (!win)
        return PageChoice::end;
    win->attribute(ColourElement::showback);
    for (int i = 0; i < rows && first + i < total; ++i)
        win->text(1 + i, 2, text.lines[static_cast<std::size_t>(first + i)].c_str(),
                  std::max(0, win->cols() - 2));
    int nextPressed = 0, prevPressed = 0;
    Dialog d;
    d.add<ok>("  ~Ok  ", rows + 2, 2, nullptr);
    if (first + rows < total)
        d.add<saveaction>("~Next", rows + 2, 10, &nextPressed);
    if (first > 0)
        d.add<saveaction>("~Prev", rows + 2, 16, &prevPressed);
    const int result = d.run(0);
    if (result == dialogResized)
        return PageChoice::resized;
    if (result == 0)
        return PageChoice::end;
    return nextPressed ? PageChoice::next : prevPressed ? PageChoice::prev : PageChoice::end;
}

}  // namespace

int helpPageRows(int lineCount, int screenLines) {
    return std::max(1, std::min(lineCount, screenLines - 6));
}

int viewHelpText(const HelpText& text) {
    const int total = static_cast<int>(text.lines.size());
    int first = 0;
    for (;;) {
        const int rows = helpPageRows(total, screen().height());
        first = std::min(first, std::max(0, total - 1));
        switch (showPage(text, first, rows)) {
        case PageChoice::end: return 0;
        case PageChoice::next: first += rows; break;
        case PageChoice::prev: first = std::max(0, first - rows); break;
        case PageChoice::resized: helpHost().screenResized(); break;
        }
    }
}
