// Single-key questions on the message line, and the offsets-base question.
#include <cstdarg>
#include <cstdio>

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

int FileEditor::ask(const char* fmt, ...) {
    char question[255];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(question, sizeof question, fmt, args);
    va_end(args);
    for (;;) {
        showText(question);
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
