/*
 * Keeps the one dialog window and the geometry it was opened with. Opening fits the request into
 * the screen, then reuses the window if the geometry is unchanged or replaces it. A
 * DialogWindowAside takes both away for its lifetime and puts them back at its end.
 */
#include "ui/dialog_window.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<Window> window;
int shownLines = 0, shownCols = 0, shownTop = 0, shownLeft = 0;

// Fits one dimension into the screen's extent.
void fitInto(int extent, int& size, int& start) {
    if (size > extent) {
        size = extent;
        start = 0;
    }
    // With extent 80 and size 30, a start of 60 becomes 50.
    start = std::clamp(start, 0, std::max(0, extent - size));
}
}  // namespace

Window* openDialogWindow(int lines, int cols, int top, int left) {
    fitInto(screen().height(), lines, top);
    fitInto(screen().width(), cols, left);
    if (lines < 1 || cols < 1)
        return nullptr;
    const bool same = window && lines == shownLines && cols == shownCols && top == shownTop &&
                      left == shownLeft;
    if (!same) {
        closeDialogWindow();
        window = screen().openWindow(lines, cols, top, left, WindowKind::dialog);
        // The shown values are stale after a failure, but the null window keeps same false next
        // time.
        if (!window)
            return nullptr;
        shownLines = lines;
        shownCols = cols;
        shownTop = top;
        shownLeft = left;
    }
    window->attribute(ColourElement::showback);
    window->background(ColourElement::showback);
    window->erase();
    window->touch();
    return window.get();
}

// The pointer is borrowed: closing, or reopening with another geometry, destroys the window.
Window* dialogWindow() { return window.get(); }

void closeDialogWindow() { window.reset(); }

// The move leaves window null, so code run meanwhile can open its own.
DialogWindowAside::DialogWindowAside()
    : keptWindow(std::move(window)), keptLines(shownLines), keptCols(shownCols),
      keptTop(shownTop), keptLeft(shownLeft) {}

DialogWindowAside::~DialogWindowAside() {
    window = std::move(keptWindow);
    shownLines = keptLines;
    shownCols = keptCols;
    shownTop = keptTop;
    shownLeft = keptLeft;
    if (window)
        window->touch();
}
