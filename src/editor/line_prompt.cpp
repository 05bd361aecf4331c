// Line prompts: the line dialog (ui/line_dialog.h) as the editor asks for a
// line, and the message-line forms askLine and askLinef built on it.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "editor/dialog_screen.h"
#include "editor/file_editor.h"

namespace {
constexpr int askLineCapacity = 81;
// This is both the size of the formatted prompt and the capacity promptLine is given for the
// answer, so a caller of askLinef must pass a buffer of 256 bytes, one of askLine 81.
constexpr int askLinefCapacity = 256;
constexpr int askLineWidth = 5;
}  // namespace

int FileEditor::promptLine(const char* prompt, char* text, int maxLength, int fieldWidth) {
    if (!prompt)
        prompt = "";
    if (!text || maxLength < 1)
        return -1;
    // A prompt of 6 bytes with a field of 5 asks for 6 + 5 + 10 = 21 columns.
    const int cols = static_cast<int>(std::strlen(prompt)) + fieldWidth + 10;
    if (!runLineDialog(*this, prompt, text, maxLength, fieldWidth, cols))
        return -1;
    // The count stops at maxLength - 1, at most 80 for askLine.
    return static_cast<int>(strnlen(text, maxLength - 1));
}

int FileEditor::askLine(const char* prompt, char* answer) {
    // Cleared first, so nothing left from an earlier question reaches the dialog.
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
    vsnprintf(prompt, sizeof prompt, fmt, args);
    va_end(args);
    answer[0] = '\0';
    if (promptLine(prompt, answer, askLinefCapacity, askLineWidth) < 0) {
        bell();
        return -1;
    }
    return 0;
}
