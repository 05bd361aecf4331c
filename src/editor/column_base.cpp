// The changebase procedure: a new number base for the active column, asked
// for in a small dialog. A base the datatype refuses, or one whose columns
// no longer fit a line, leaves the old base and asks again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "datatypes/screen_part.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"

namespace {

constexpr int baseCapacity = 21;  // up to 20 characters
constexpr int dialogWidth = 29;
constexpr int fieldWidth = 5;

} // namespace

int FileEditor::changebase() {
    ScreenPart* column = activecolumn();
    // setbase(0) answers minus the base, -1 when it cannot change.
    const int answer = column ? column->setbase(0) : -1;
    if (answer == -1) {
        message("Base of this datatype can not be changed");
        bell();
        return -1;
    }
    const int16_t oldbase = int16_t(-answer);
    char number[baseCapacity];
    std::snprintf(number, sizeof number, "%d", int(oldbase));
    for (;;) {
        if (!runLineDialog(*this, "~Base nr: ", number, baseCapacity, fieldWidth, dialogWidth))
            return -1;
        flushscreen();
        const auto base = int16_t(std::atoi(number));
        // -1 and 0 would ask setbase for the base instead of setting it.
        if (base == -1 || column->setbase(base) <= 0) {
            bell();
            messagef("Can not change base to %s", number);
            continue;
        }
        if (computebytesperline() <= 0) {
            column->setbase(oldbase);
            bell();
            message("Too big for screen");
            continue;
        }
        break;
    }
    needlayout = true;
    return 0;
}
