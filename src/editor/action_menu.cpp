/*
 * Builds a titled column of buttons inside a callback that showDialog runs, so window and widgets
 * are made afresh, centred for the current screen size.
 */
#include "editor/action_menu.h"

#include "editor/dialog_screen.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

constexpr int buttonColumn = 3;

}  // namespace

int runActionMenu(FileEditor& editor, const char* title, int lines, int cols,
                  std::span<const MenuButton> buttons, int focus) {
    bool noWindow = false;
    const int result = showDialog(editor, [&] {
        Window* w = openDialogWindow(lines, cols, (screen().height() - lines) / 2,
                                     (screen().width() - cols) / 2);
        if (!w) {
            noWindow = true;
            return 0;
        }
        w->attribute(ColourElement::openlist);
        w->text(1, 2, title);
        Dialog d;
        for (const MenuButton& b : buttons)
            d.add<action>(b.label, b.row, buttonColumn, nullptr);
        return d.run(focus);
    });
    // Widgets count from 1 and 0 means cancelled, so the first button gives 0 and Escape -1. A
    // missing window also yields 0, hence the flag.
    return noWindow ? menuNoWindow : result - 1;
}
