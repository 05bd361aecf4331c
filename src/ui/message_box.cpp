/*
 * Fits a seven-row window to the text, centres it, draws the text once and takes the result from a
 * one-button dialog.
 */
#include "ui/message_box.h"

#include <algorithm>
#include <cstring>

#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

int messageBox(const char* text) {
    const char* shown = text ? text : "";
    // Four columns of margin: a 4-byte text gives 8, raised to 12.
    const int width = std::max(static_cast<int>(std::strlen(shown)) + 4, 12);
    const int height = 7;
    Window* win = openDialogWindow(height, width, std::max(0, (screen().height() - height) / 2),
                                   std::max(0, (screen().width() - width) / 2));
    if (!win)
        return 0;
    win->attribute(ColourElement::showback);
    win->text(2, 2, shown, std::max(0, win->cols() - 2));
    Dialog d;
    d.add<ok>("  ~Ok  ", 4, 2, nullptr);
    return d.run(0);
}
