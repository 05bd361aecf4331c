// The jump of the position dialog, kept apart so the view's own jumps can
// take its place in one spot.
#pragma once

#include <cstdint>

class FileEditor;

// Puts the cursor on file offset target (0 <= target < file size): on the
// screen when it is shown, otherwise the screen starts at the row holding
// it; the window is laid out again. keepBoundaries asks for the jump that
// keeps the item grid, otherwise target becomes an item start. Returns 0,
// or -1 when target is outside the file (nothing moves).
int positionJump(FileEditor& editor, int64_t target, bool keepBoundaries);
