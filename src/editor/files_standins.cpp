#include "editor/files_standins.h"

#include <curses.h>

#include <cstdarg>
#include <cstdio>

#include "core/editor_list.h"
#include "core/keys.h"
#include "core/terminal.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace standin {

namespace {

// Reads one key with the cursor shown.
int answerKey(FileEditor& e) {
    curs_set(1);
    if (e.win)
        wrefresh(e.win);
    int key = readKey(e.win);
    curs_set(0);
    return key;
}

// After a redraw key: the screen is set up again and e's window made anew.
void screenAgain(FileEditor& e) {
    screenChanged();
    e.refreshview();
}

} // namespace

int askKey(FileEditor& e, const char* fmt, ...) {
    char question[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(question, sizeof question, fmt, args);
    va_end(args);
    for (;;) {
        e.showText(question);
        int key = answerKey(e);
        if (key != keyRedraw)
            return key;
        screenAgain(e);
    }
}

void drawCursorAll(FileEditor& e) {
    if (e.needlayout)
        return;
    const bool active = &e == currentEditor();
    for (auto& part : e.parts) {
        if (active)
            part->drawcursor(e.cursoroffset);
        else
            part->erasecursor();
    }
    e.lastcursor = e.cursoroffset;
}

} // namespace standin
