// The addxor procedure: a key of 1 to 256 bytes asked for in hex in a small
// dialog, then an Xor filter with that key on the datatype under the cursor.
// A key that cannot be read brings the dialog back with the text as typed.
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "filters/xor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {

// Two digits and a blank a byte.
constexpr int keyCapacity = 3 * maxxorkey + 1;
constexpr int okButton = 2, cancelButton = 3;

// Runs the dialog once: its result (the widget's index + 1, 0 when
// cancelled, or dialogResized).
int runXorDialog(char* key) {
    const int lines = 7, cols = 44;
    if (!openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2))
        return 0;
    Dialog d;
    d.add<lineitem>("Xor ~key (hex):", 1, 3, key, 19, 1, 22, keyCapacity);
    d.add<ok>("  ~Ok  ", 4, 3, nullptr);
    d.add<action>("~Cancel", 4, 17, nullptr);
    return d.run(0);
}

}  // namespace

int FileEditor::addxor() {
    char key[keyCapacity] = "";
    for (;;) {
        const int result = showDialog(*this, [&] { return runXorDialog(key); });
        if (result == 0 || result == cancelButton)
            return -1;
        const int applied = addxorapply(this, key);
        if (applied != 1)
            return applied;
    }
}
