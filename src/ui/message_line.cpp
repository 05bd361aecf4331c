// The message line: the last row of every editor window. It shows the file
// being edited unless a procedure has written a report or a question there.
#include <curses.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "core/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/pending_message.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {
constexpr int maxMessage = 254;
}

int FileEditor::showText(const char* text) {
    if (!win)
        return 0;
    // Lives until the return, so the row is drawn and refreshed under one hold.
    InterruptHold hold;
    const int row = winrows - 1;
    wattrset(win, A_REVERSE);
    // Blanks the whole row first, or a shorter text would leave the end of the previous one
    // standing.
    mvwhline(win, row, 0, ' ', wincols);
    mvwaddnstr(win, row, 0, text, wincols);
    wattrset(win, A_NORMAL);
    messageShown = true;
    wrefresh(win);
    return 0;
}

void FileEditor::message(const char* text) {
    setPendingMessage(text);
    showText(text);
}

void FileEditor::clearMessage() {
    clearPendingMessage();
    char info[maxMessage + 1];
    const ScreenPart* active = activecolumn();
    char size[32];
    snprintf(size, sizeof size, offsetformat, static_cast<long long>(mem.filesize));
    snprintf(info, sizeof info, "%s %s %s", filename.c_str(), size, active ? active->labeltext : "");
    showText(info);
    // showText has just set this flag, so the reset must follow it: the file line does not count
    // as a message.
    messageShown = false;
}

void FileEditor::showPending() {
    if (this == currentEditor() && *pendingMessage()) {
        char copy[pendingMessageCapacity + 1];
        snprintf(copy, sizeof copy, "%s", pendingMessage());
        showText(copy);
        // Dropped once shown, so unless a new message is set the next call takes the other branch
        // and puts the file line back.
        clearPendingMessage();
    } else {
        clearMessage();
    }
}
