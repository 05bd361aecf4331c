#include "editor/action_menu.h"

#include "editor/dialog_screen.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

constexpr int buttonColumn = 3;

}  // namespace

int runActionMenu(FileEditor& editor, const char* title, int lines, int cols,
                  std::span<const MenuButton> buttons, int focus) {
    for (;;) {
        Window* w = openDialogWindow(lines, cols, (screen().height() - lines) / 2,
                                     (screen().width() - cols) / 2);
        if (!w)
            return menuNoWindow;
        w->attribute(ColourElement::openlist);
        w->text(1, 2, title);
        Dialog d;
        for (const MenuButton& b : buttons)
            d.add<action>(b.label, b.row, buttonColumn, nullptr);
        const int result = d.run(focus);
        if (result == dialogResized) {
            rebuildScreenForDialog(editor);
            continue;
        }
        repaintAfterDialog();
        return result - 1;
    }
}
