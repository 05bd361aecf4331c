// The internal help viewer: a help text in the dialog window, a page at a
// time, with the buttons Ok, Next and Prev.
#pragma once

#include "help/help_index.h"

// The lines of one page on a terminal of screenLines lines: all of them
// when they fit in screenLines - 6, else that many (at least 1).
int helpPageRows(int lineCount, int screenLines);

// Shows text, the window as wide as the screen and the page's height + 4
// lines, centred. Next shows the following page, Prev the one before, Ok
// or Escape ends; a resize sets the screen up again (through the help
// host) and shows the same page anew. Returns 0 (also when no window could
// be made).
int viewHelpText(const HelpText& text);
