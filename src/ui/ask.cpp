// Single-key questions on the message line, and the offsets-base question.
#include <curses.h>

#include <cstdarg>
#include <cstdio>

#include "core/keys.h"
#include "core/terminal.h"
#include "editor/file_editor.h"

int FileEditor::readAnswerKey() {
    curs_set(1);
    if (win) {
        // The terminal cursor waits at the end of the question.
        leaveok(win, FALSE);
        wrefresh(win);
    }
    // readKey answers 12 when a resize or continue signal ends the wait.
    const int key = readKey(win);
    if (win)
        leaveok(win, TRUE);
    curs_set(0);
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
