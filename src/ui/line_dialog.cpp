#include "ui/line_dialog.h"

#include <cstring>

#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"

namespace {
constexpr int cancelButton = 3;  // result of the Cancel button (index 2 + 1)
}  // namespace

int runLineDialogOnce(const char* label, char* text, int maxLength, int fieldWidth, int cols) {
    const int lines = 10;
    if (!openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2))
        return 0;
    Dialog d;
    const int labelLength = static_cast<int>(std::strlen(label));
    d.add<lineitem>(label, 2, 3, text, labelLength + 3, 2, fieldWidth, maxLength);
    d.add<ok>("  ~Ok  ", 5, 3, nullptr);
    d.add<action>("~Cancel", 7, 3, nullptr);
    const int result = d.run(0);
    if (result == dialogResized)
        return dialogResized;
    // Enter in the field (1) or on Ok (2) takes the text.
    return result != 0 && result != cancelButton ? lineDialogOk : 0;
}
