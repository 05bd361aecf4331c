// A small menu in the dialog window: a title and a column of buttons, one of
// which Enter chooses. The bitfield and translate menus are made of it.
#pragma once

#include <span>

class FileEditor;

// One button of a menu: its label (with its '~' hot letter) and row.
struct MenuButton {
    const char* label;
    int row;
};

// Result of runActionMenu when the dialog window could not be made.
inline constexpr int menuNoWindow = -2;

// Shows the menu in a window of lines x cols centred on the screen, the
// title at row 1, column 2, the focus on buttons[focus], again after every
// resize. Returns the index of the button chosen, -1 when cancelled
// (Escape), or menuNoWindow. The editors are repainted before it returns.
int runActionMenu(FileEditor& editor, const char* title, int lines, int cols,
                  std::span<const MenuButton> buttons, int focus);
