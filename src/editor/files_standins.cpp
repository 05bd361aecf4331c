#include "editor/files_standins.h"

#include <curses.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/bindings.h"
#include "core/editor_list.h"
#include "core/keys.h"
#include "core/pending_message.h"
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

// The logical key of a dialog for key and the keys after it.
int dialogCode(FileEditor& e, int key) {
    KeyTrie::Value v = dialogTree().feed(key);
    while (v == KeyTrie::prefix)
        v = dialogTree().feed(readKey(e.win));
    return static_cast<int>(v);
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

int askLine(FileEditor& e, const char* prompt, char* answer, int size) {
    std::string text = answer;
    bool fresh = true;
    for (;;) {
        e.showText((std::string(prompt) + text).c_str());
        int key = answerKey(e);
        if (key >= 32 && key < 127) {
            if (fresh)
                text.clear();
            if (static_cast<int>(text.size()) < size - 1)
                text += static_cast<char>(key);
        } else if (key == 127 || key == 8) {
            if (!text.empty())
                text.pop_back();
        } else if (key < 0) {
            return -1;
        } else {
            int code = dialogCode(e, key);
            if (code == dialogkey::enter) {
                snprintf(answer, static_cast<size_t>(size), "%s", text.c_str());
                return 0;
            }
            if (code == dialogkey::esc) {
                e.bell();
                return -1;
            }
            if (code == 21)
                text.clear();
            else if (code == keyRedraw)
                screenAgain(e);
        }
        fresh = false;
    }
}

const char* askFileName(const char* title, const char* startPath) {
    static char name[4096];
    FileEditor* e = currentEditor();
    if (!e)
        return nullptr;
    snprintf(name, sizeof name, "%s", strcmp(startPath, "*") == 0 ? "" : startPath);
    // Why the last name did not do stays in sight while the next is typed.
    const std::string reason = pendingMessage();
    const std::string prompt = (reason.empty() ? "" : reason + "  ") + title + ": ";
    if (askLine(*e, prompt.c_str(), name, sizeof name) < 0 || !*name)
        return nullptr;
    return name;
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
