// The changebytes procedure: a new number of bytes for the active datatype,
// asked for in a small dialog. A size the datatype refuses, or one whose
// columns no longer fit a line, puts the old size back and asks again.
#include <cstdio>
#include <cstdlib>

#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/dialog_screen.h"

namespace {

constexpr int bytesCapacity = 51;  // up to 50 characters
constexpr int dialogWidth = 29;
constexpr int fieldWidth = 5;

} // namespace

int FileEditor::changebytes() {
    ScreenPart* column = activecolumn();
    ScreenPart* d = column ? column->activedatatype() : nullptr;
    if (!d) {
        message("Some error selecting field");
        bell();
        return -1;
    }
    if (d->setbytes(-1) <= 0) {
        message("Number of bytes of this datatype can not be changed");
        bell();
        return -1;
    }
    const int oldsize = d->screenbytes();
    const int64_t olditem = cursoritemoffset();
    char number[bytesCapacity] = "";
    for (;;) {
        if (!runLineDialog(*this, "~Nr bytes:", number, bytesCapacity, fieldWidth, dialogWidth))
            return -1;
        flushscreen();
        const int n = std::atoi(number);
        if (column->setbytes(n) <= 0) {
            bell();
            messagef("Can not change to %s", number);
            column->setbytes(oldsize);
            continue;
        }
        if (computebytesperline() <= 0) {
            column->setbytes(oldsize);
            bell();
            message("Too big for screen");
            continue;
        }
        break;
    }
    needlayout = true;
    // The layout keeps the cursor on this byte and aligns it to the new items.
    cursoroffset = olditem - screenstart;
    return 0;
}
