// The addskip procedure: how many bytes of every group are kept and how many
// after them are dropped, asked for in a small dialog, then a Skip on the
// datatype under the cursor. Numbers the item size refuses bring the dialog
// back as typed.
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "filters/size_filter_procedures.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

constexpr int numberCapacity = 21;  // up to 20 characters
constexpr int skipEntry = 2, cancelButton = 4;

struct SkipForm {
    char after[numberCapacity] = "1";
    char skip[numberCapacity] = "1";
};

// Runs the dialog once: its result (the widget's index + 1, 0 when
// cancelled, or dialogResized).
int runSkipDialog(SkipForm& form) {
    const int lines = 7, cols = 29;
    if (!openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2))
        return 0;
    Dialog d;
    d.add<lineitem>("~After (num):", 1, 3, form.after, 16, 1, 5, numberCapacity);
    d.add<lineitem>("~Skip  (num):", 3, 3, form.skip, 16, 3, 5, numberCapacity);
    d.add<ok>("  ~Ok  ", 5, 3, nullptr);
    d.add<action>("~Cancel", 5, 17, nullptr);
    return d.run(skipEntry - 1);
}

}  // namespace

int FileEditor::addskip() {
    SkipForm form;
    for (;;) {
        const int result = showDialog(*this, [&] { return runSkipDialog(form); });
        if (result == 0 || result == cancelButton)
            return -1;
        const int applied = addskipapply(this, form.after, form.skip);
        if (applied != 1)
            return applied;
    }
}
