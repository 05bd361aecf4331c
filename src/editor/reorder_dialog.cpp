// The reorderunit procedure: the number of bytes kept together, asked for in
// a small dialog, then a Reverse of that unit on the datatype under the
// cursor. A unit the item size refuses brings the dialog back with the
// number as typed.
#include <cstdlib>

#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "filters/filter_chain.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

constexpr int unitCapacity = 21;  // up to 20 characters
constexpr int okButton = 2, cancelButton = 3;

// Runs the dialog once: its result (the widget's index + 1, 0 when
// cancelled, or dialogResized).
int runReorderDialog(char* unit) {
    const int lines = 9, cols = 29;
    if (!openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2))
        return 0;
    Dialog d;
    d.add<lineitem>("Order ~unit:", 2, 3, unit, 15, 2, 5, unitCapacity);
    d.add<ok>("  ~Ok  ", 4, 3, nullptr);
    d.add<action>("~Cancel", 6, 3, nullptr);
    return d.run(okButton - 1);
}

}  // namespace

int FileEditor::reorderunit() {
    if (!reorderunittarget(this))
        return -1;
    char unit[unitCapacity] = "1";
    for (;;) {
        const int result = showDialog(*this, [&] { return runReorderDialog(unit); });
        if (result == 0 || result == cancelButton)
            return -1;
        const int applied = reorderunitapply(this, std::atoi(unit));
        if (applied != 1)
            return applied;
    }
}
