#include "editor/files_standins.h"

#include <curses.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/bindings.h"
#include "core/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/keys.h"
#include "core/pending_message.h"
#include "core/terminal.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "ui/file_list.h"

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

namespace {

struct ListView {
    const std::vector<std::string>& entries;
    int cursor;       // index of the entry under the cursor
    int first = 0;    // index of the top row's entry
    int rows;
    std::string prefix; // typed ahead since the last cursor key

    void moveto(int index) {
        const int n = static_cast<int>(entries.size());
        if (n == 0)
            return;
        cursor = std::clamp(index, 0, n - 1);
        if (cursor < first)
            first = cursor;
        else if (cursor >= first + rows)
            first = cursor - rows + 1;
    }
    void moveby(int d) {
        prefix.clear();
        moveto(cursor + d);
    }
    void typeahead(char c) {
        const bool more = !prefix.empty();
        prefix += c;
        int found = typeAheadIndex(entries, prefix, more ? cursor : 0, false);
        if (found >= 0)
            moveto(found);
    }
};

void drawList(WINDOW* w, const char* title, const ListView& v, int width) {
    werase(w);
    wattrset(w, A_BOLD);
    mvwaddnstr(w, 0, 1, title, width - 2);
    for (int r = 0; r < v.rows; r++) {
        const int i = v.first + r;
        if (i >= static_cast<int>(v.entries.size()))
            break;
        wattrset(w, i == v.cursor ? A_REVERSE : A_NORMAL);
        mvwhline(w, r + 1, 1, ' ', width - 2);
        mvwaddnstr(w, r + 1, 1, v.entries[i].c_str(), width - 2);
    }
    wattrset(w, A_NORMAL);
    wrefresh(w);
}

} // namespace

int pickFromList(const char* title, const std::vector<std::string>& entries, int current,
                 int width, int height) {
    height = std::min(height, LINES);
    width = std::min(width, COLS);
    WINDOW* w = height > 1 && width > 2
                    ? newwin(height, width, std::max(0, (LINES - height) / 2), std::max(0, (COLS - width) / 2))
                    : nullptr;
    if (!w)
        return INT_MAX;
    ListView v{entries, std::clamp(current, 0, std::max(0, static_cast<int>(entries.size()) - 1)), 0,
               height - 1, {}};
    v.first = std::max(0, v.cursor - v.rows / 2);
    int result = -1;
    while (result < 0) {
        drawList(w, title, v, width);
        int key = readKey(w);
        if (key >= 32 && key < 127) {
            v.typeahead(static_cast<char>(key));
            continue;
        }
        KeyTrie::Value code = dialogTree().feed(key);
        while (code == KeyTrie::prefix)
            code = dialogTree().feed(readKey(w));
        switch (code) {
        case dialogkey::enter:
            if (!entries.empty())
                result = v.cursor;
            break;
        case dialogkey::esc: result = INT_MAX; break;
        case keyRedraw: result = INT_MAX - 1; break;
        case dialogkey::down: v.moveby(1); break;
        case dialogkey::up: v.moveby(-1); break;
        case dialogkey::pgdn: v.moveby(v.rows - 1); break;
        case dialogkey::pgup: v.moveby(1 - v.rows); break;
        case dialogkey::home: v.moveby(-v.cursor); break;
        case dialogkey::end: v.moveby(static_cast<int>(entries.size())); break;
        default: beep(); break;
        }
        if (key < 0)
            result = INT_MAX;
    }
    delwin(w);
    return result;
}

void flushScreen(FileEditor& e) {
    if (!e.bufchanged)
        return;
    InterruptHold hold;
    if (e.screenlen > 0)
        e.mem.putmem(e.screenstart, e.screenlen, e.screenbuf.data());
    ++e.modified;
    e.bufchanged = false;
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

void moveCursorTo(FileEditor& e, int64_t a) {
    const int64_t perline = std::max(e.bytesperline, 1);
    const int64_t shown = perline * std::max(e.shownlines, 1);
    if (a < e.screenstart || a >= e.screenstart + shown) {
        flushScreen(e);
        e.screenstart = a - a % perline;
        e.needreload = true;
        e.screenvalid = false;
    }
    e.cursoroffset = a - e.screenstart;
}

void refreshOffsetWidth(FileEditor& e) {
    const int base = e.offsetbase == 0 ? 10 : e.offsetbase;
    const char conversion = base == 8 ? 'o' : base == 16 ? 'x' : 'u';
    auto value = static_cast<unsigned long long>(e.mem.filesize) + base + 30000;
    int width = 0;
    for (; value > 0; value /= base)
        width++;
    if (width == e.offsetwidth)
        return;
    e.offsetwidth = width;
    char format[32];
    snprintf(format, sizeof format, "%%0%dll%c", width, conversion);
    std::strncpy(e.offsetformat, format, sizeof e.offsetformat - 1);
    e.offsetformat[sizeof e.offsetformat - 1] = '\0';
    e.needlayout = true;
}

} // namespace standin
