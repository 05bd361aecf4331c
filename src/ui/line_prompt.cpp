// Line prompts: a small dialog with a text field and the buttons Ok and
// Cancel, and the message-line forms askLine and askLinef built on it.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "editor/file_editor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_screen.h"
#include "ui/dialog_window.h"
#include "ui/line_dialog.h"

namespace {
constexpr int cancelButton = 3;  // result of the Cancel button (index 2 + 1)
// Both capacities count the terminating zero, so the answer buffer needs 81 bytes for askLine and
// 256 for askLinef.
constexpr int askLineCapacity = 81;
constexpr int askLinefCapacity = 256;
constexpr int askLineWidth = 5;

// Opens the dialog's window and runs it once; the dialog's result.
int runOnce(const char* label, char* text, int maxLength, int fieldWidth, int cols) {
    const int lines = 10;
    if (!openDialogWindow(lines, cols, (LINES - lines) / 2, (COLS - cols) / 2))
        return 0;
    Dialog d;
    // The field starts right behind the label: 5 characters from column 3 put it at column 8. The
    // order of the add calls fixes the results: 1 for the field, 2 for Ok, 3 for Cancel.
    const int labelLength = static_cast<int>(std::strlen(label));
    d.add<lineitem>(label, 2, 3, text, labelLength + 3, 2, fieldWidth, maxLength);
    d.add<ok>("  ~Ok  ", 5, 3, nullptr);
    d.add<action>("~Cancel", 7, 3, nullptr);
    return d.run(0);
}
}  // namespace

bool runLineDialog(FileEditor& editor, const char* label, char* text, int maxLength, int fieldWidth,
                   int cols) {
    for (;;) {
        const int result = runOnce(label, text, maxLength, fieldWidth, cols);
        // After a resize the window's place has to be computed again, so the whole dialog is
        // reopened with text as its starting content.
        if (result == dialogResized) {
            rebuildScreenForDialog(editor);
            continue;
        }
        repaintAfterDialog();
        return result != 0 && result != cancelButton;
    }
}

// Returns the length of the text, or -1 for a cancelled dialog or unusable arguments. An empty
// text taken with Ok gives 0, which askLine and askLinef count as success.
int FileEditor::promptLine(const char* prompt, char* text, int maxLength, int fieldWidth) {
    if (!prompt)
        prompt = "";
    if (!text || maxLength < 1)
        return -1;
    // Leaves 3 columns before the prompt and 7 after the field: a 7-character prompt with a field
    // of 5 makes 22.
    const int cols = static_cast<int>(std::strlen(prompt)) + fieldWidth + 10;
    if (!runLineDialog(*this, prompt, text, maxLength, fieldWidth, cols))
        return -1;
    return static_cast<int>(strnlen(text, maxLength - 1));
}

int FileEditor::askLine(const char* prompt, char* answer) {
    answer[0] = '\0';
    if (promptLine(prompt, answer, askLineCapacity, askLineWidth) < 0) {
        bell();
        return -1;
    }
    return 0;
}

int FileEditor::askLinef(char* answer, const char* fmt, ...) {
    char prompt[askLinefCapacity];
    va_list args;
    va_start(args, fmt);
    // Cuts the prompt at 255 characters. It is finished before answer is cleared, so an argument
    // may point to the old text in answer.
    vsnprintf(prompt, sizeof prompt, fmt, args);
    va_end(args);
    answer[0] = '\0';
    if (promptLine(prompt, answer, askLinefCapacity, askLineWidth) < 0) {
        bell();
        return -1;
    }
    return 0;
}
