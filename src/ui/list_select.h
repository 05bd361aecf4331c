// The stand-alone list selection dialog: a title row and a scrolling list,
// centred on the screen.
#pragma once

#include <climits>

// Result of selectFromList when cancelled (or the window could not be made)
// and after a resize or Ctrl-L (the caller sets the screen up again and
// calls again).
inline constexpr int listCancelled = INT_MAX;
inline constexpr int listResized = INT_MAX - 1;

// Shows entries[0..n-1] in a window height lines by width columns, the
// title on row 0, the cursor on entry current. Printable keys type ahead
// (byte order), the dialog codes move, Enter chooses, Escape cancels; F1 on
// a non-empty list chooses the entry and sets *helpWanted (which may be
// null), on an empty list it shows the help of lastProcedure. Returns the
// chosen index, listCancelled or listResized.
int selectFromList(const char* title, const char* const* entries, int n, int current,
                   int* helpWanted, int width, int height);
// selectFromList that answers F1 itself: it shows the help of
// lastProcedure and opens the list again on the entry that was chosen.
int selectFromListWithHelp(const char* title, const char* const* entries, int n, int current,
                           int width, int height);
