// Small stand-ins for view operations that typing and undo need: re-reading
// the screen copy, jumping the cursor to a file offset, the offsets width
// after a change of the file's length, and asking a one-key question. Each
// keeps to the view's rules so that its callers behave the same once the
// view's own operations take their place.
#pragma once

#include <cstdint>

class FileEditor;

namespace viewbridge {

// Reads the screen copy again from mem (screenlen updated, needreload
// cleared).
void reloadscreen(FileEditor& e);
// Puts the cursor on the item holding file offset a, keeping the item grid.
// Moves the screen when a is not on it. Returns 0, or -1 with a bell when a
// lies outside the file.
int jumpto(FileEditor& e, int64_t a);
// Computes the width of the offsets column for the current base and the
// file's size again; sets needlayout when it changed.
void refreshoffsetwidth(FileEditor& e);
// Shows question on the message line and returns the key answered; -1
// when no key can be read (no window, or a read error).
int askkey(FileEditor& e, const char* question);

} // namespace viewbridge
