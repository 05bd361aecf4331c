// The message line: the last row of every editor window. It shows the file
// being edited unless a procedure has written a report or a question there.
#include <curses.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "core/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/pending_message.h"
#include "editor/file_editor.h"

namespace {
constexpr int maxMessage = 254;
}

int FileEditor::showText(const char* text) {
    if (!win)
        return 0;
    InterruptHold hold;
    const int row = winrows - 1;
    wattrset(win, A_REVERSE);
    mvwhline(win, row, 0, ' ', wincols);
    mvwaddnstr(win, row, 0, text, wincols);
    wattrset(win, A_NORMAL);
    messageShown = true;
    wrefresh(win);
    return 0;
}

int FileEditor::message(const char* text) {
    setPendingMessage(text);
    return showText(text);
}

int FileEditor::messagef(const char* fmt, ...) {
    char buf[maxMessage + 1];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return message(buf);
}

void FileEditor::clearMessage() {
    clearPendingMessage();
    char info[300];
    snprintf(info, sizeof info, "%s %" PRId64, filename.c_str(), mem.filesize);
    showText(info);
    messageShown = false;
}

void FileEditor::showPending() {
    if (this == currentEditor() && *pendingMessage()) {
        char copy[pendingMessageCapacity + 1];
        snprintf(copy, sizeof copy, "%s", pendingMessage());
        showText(copy);
        clearPendingMessage();
    } else {
        clearMessage();
    }
}
