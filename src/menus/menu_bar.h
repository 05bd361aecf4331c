// The menu bar on the screen's first line and the drop-down of the opened
// menu below its title, drawn from the menu table (menus/table) through
// ui/screen.h.
#pragma once

#include "ui/screen.h"

struct Menu;

// Makes the bar window again (1 line, the screen's width, at the top) and
// draws the titles, the opened menu's highlighted, and the status text.
// While the bar is hidden (reservedLines 0) only deletes it. Staged, not
// sent. Returns 0, or -1 when the window cannot be made (zub then works
// without the bar).
int drawMenuBar();
// Writes length characters of text at column of the bar's status text (or
// after what is there when bit 15 of column is set), keeps them for the
// next drawing and stages the bar. Returns the column written at.
int writeBarStatus(const char* text, int length, int column);

// The drop-down of m, made below its title (moved left to fit the screen,
// at most the screen's height less one line) and drawn with the
// highlighted item scrolled into view. Staged, not sent. Null when the
// window cannot be made.
Window* drawDropDown(const Menu& m);
// Draws the highlight of the shown drop-down on m's highlighted item again
// (after a move from the item at old).
void moveDropDownHighlight(const Menu& m, int old);
// The window of the shown drop-down, or null.
Window* dropDownWindow();
// Deletes the drop-down and repaints what it covered: the editor windows
// below it and the bar (with the title of the open slot highlighted, so
// none once the menus closed). Sends the screen when send.
void closeDropDown(bool send);
