// The message line: the last row of every editor window. It shows the file
// being edited and the cursor's offset unless a procedure has written a
// report or a question there.
#include "editor/message_line.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "core/pending_message.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "editor/message_rows.h"

namespace {
constexpr int maxMessage = 254;
}

void FileEditor::drawmessage(const char* text) {
    if (!win)
        return;
    const int row = winrows - 1;
    win->attribute(ColourElement::command);
    win->blanks(row, 0, wincols);
    win->text(row, 0, text, wincols);
    win->attribute(ColourElement::text);
    messageShown = true;
    infoshown = -1;
}

int FileEditor::showQuestion(const std::string& text) {
    if (!win)
        return 0;
    const std::vector<std::string> rows = messageRows(text, wincols, winrows);
    if (rows.size() == 1) {
        drawmessage(text.c_str());
    } else {
        win->attribute(ColourElement::command);
        const int first = winrows - static_cast<int>(rows.size());
        for (int i = 0; i < static_cast<int>(rows.size()); i++) {
            win->blanks(first + i, 0, wincols);
            win->text(first + i, 0, rows[static_cast<size_t>(i)].c_str(), wincols);
        }
        win->attribute(ColourElement::text);
        messageShown = true;
        infoshown = -1;
    }
    win->show();
    return static_cast<int>(rows.size());
}

int FileEditor::showText(const char* text) {
    if (!win)
        return 0;
    drawmessage(text);
    win->show();
    return 0;
}

void FileEditor::message(const char* text) {
    setPendingMessage(text);
    showText(text);
}

void FileEditor::showfileinfo() {
    char info[maxMessage + 2];
    std::snprintf(info, sizeof info, "%s", fileinfotext().c_str());
    drawmessage(info);
    messageShown = false;
    infoshown = ismodified();
}

void FileEditor::updatemodifiedmark() {
    if (!nomessageline && infoshown >= 0 && infoshown != int(ismodified()))
        showfileinfo();
}

void FileEditor::showlabel() {
    const ScreenPart* active = activecolumn();
    drawmessage(active ? active->labeltext : "");
    messageShown = false;
    // The message it covers is gone: the next redraw must not bring it back.
    clearPendingMessage();
}

void FileEditor::clearMessage() {
    clearPendingMessage();
    if (!win)
        return;
    if (nomessageline && inspector.rows() > 0) {
        // The message covered the inspector's last row.
        drawinspector(true);
    } else if (nomessageline) {
        // The message covered the last data row: bring its data back.
        redrawrow(winrows - 1);
        drawcursorall();
    } else {
        showfileinfo();
    }
    messageShown = false;
    win->stage();
}

void FileEditor::showPending() {
    if (this != currentEditor()) {
        // The pending message belongs to the current editor; leave it there.
        showfileinfo();
        return;
    }
    // A report wins over the label a composed column announces after the
    // change it reports: the label comes back with the next move that
    // changes it.
    if (*pendingMessage()) {
        char copy[pendingMessageCapacity + 1];
        std::snprintf(copy, sizeof copy, "%s", pendingMessage());
        drawmessage(copy);
    } else {
        showfileinfo();
    }
    labelchanged = false;
    clearPendingMessage();
}

void FileEditor::showOffset() {
    if (nomessageline || !win)
        return;
    char text[40];
    text[0] = ' ';
    formatoffset(cursoritemoffset(), text + 1, sizeof text - 1);
    win->attribute(ColourElement::command);
    win->text(winrows - 1, wincols - offsets.offsetwidth - 1, text, offsets.offsetwidth + 1);
    win->attribute(ColourElement::text);
}

int messageCurrent(const char* text) {
    FileEditor* e = currentEditor();
    if (e) {
        e->message(text);
    } else {
        setPendingMessage(text);
        std::fprintf(stderr, "%s\n", text);
    }
    return 0;
}

int messagef(const char* fmt, ...) {
    char text[maxMessage + 1];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return messageCurrent(text);
}
