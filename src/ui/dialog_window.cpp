#include "ui/dialog_window.h"

#include <algorithm>

#include "config/colours.h"

namespace {
WINDOW* window = nullptr;
int shownLines = 0, shownCols = 0, shownTop = 0, shownLeft = 0;

// Fits one dimension into the screen's extent.
void fitInto(int extent, int& size, int& start) {
    if (size > extent) {
        size = extent;
        start = 0;
    }
    start = std::clamp(start, 0, std::max(0, extent - size));
}
}  // namespace

WINDOW* openDialogWindow(int lines, int cols, int top, int left) {
    fitInto(LINES, lines, top);
    fitInto(COLS, cols, left);
    if (lines < 1 || cols < 1)
        return nullptr;
    const bool same = window && lines == shownLines && cols == shownCols && top == shownTop &&
                      left == shownLeft;
    if (!same) {
        closeDialogWindow();
        window = newwin(lines, cols, top, left);
        if (!window)
            return nullptr;
        shownLines = lines;
        shownCols = cols;
        shownTop = top;
        shownLeft = left;
        keypad(window, FALSE);
    }
    wattrset(window, elementAttribute(ColourElement::showback));
    wbkgdset(window, ' ' | elementAttribute(ColourElement::showback));
    werase(window);
    touchwin(window);
    return window;
}

WINDOW* dialogWindow() { return window; }

void closeDialogWindow() {
    if (window)
        delwin(window);
    window = nullptr;
}
