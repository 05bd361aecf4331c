// Single-key questions on the message line, and the offsets-base question.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/keys.h"
#include "editor/screen_changes.h"
#include "editor/file_editor.h"
#include "ui/keyboard.h"

int FileEditor::readAnswerKey() {
    screen().cursorVisible(true);
    if (win) {
        // The terminal cursor waits at the end of the question.
        win->leaveCursor(false);
        win->show();
    }
    // readKey answers 12 when a resize or continue signal ends the wait.
    const int key = readKey(win.get());
    if (win)
        win->leaveCursor(true);
    screen().cursorVisible(false);
    return key;
}

namespace {

// The whole question, however long: its end holds the choices.
std::string formatted(const char* fmt, va_list args) {
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, again);
    va_end(again);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

} // namespace

int FileEditor::ask(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string question = formatted(fmt, args);
    va_end(args);
    for (;;) {
        // A question on more rows than the message line covers data rows.
        if (showQuestion(question) > 1)
            screenvalid = false;
        const int key = readAnswerKey();
        if (key != keyRedraw)
            return key;
        // The screen may have another size now: build it again and ask again.
        screenChanged();
        refreshStep(*this);
        refreshview();
    }
}

int FileEditor::askbase() {
    const int key = ask("Display offset in ((d)ec/(h)ex/(o)ct/(n)one)? ");
    screenvalid = false;
    switch (key) {
    case 'd': case 'D': setoffsetbase(10); return 10;
    case 'h': case 'H': setoffsetbase(16); return 16;
    case 'o': case 'O': setoffsetbase(8); return 8;
    case 'n': case 'N': setoffsetbase(0); return 0;
    default: return 0;
    }
}
