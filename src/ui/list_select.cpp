#include "ui/list_select.h"

#include <curses.h>

#include <algorithm>

#include "config/colours.h"
#include "core/bindings.h"
#include "core/keys.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace {

void drawTitle(WINDOW* win, const char* title, int width) {
    wattrset(win, elementAttribute(ColourElement::opentitle));
    mvwhline(win, 0, 0, ' ', width);
    mvwaddnstr(win, 0, 1, title ? title : "", std::max(0, width - 1));
}

void redrawList(WINDOW* win, const ListView& view) {
    view.draw(win, true);
    view.placeCursor(win);
    wrefresh(win);
}

int leave(int result) {
    curs_set(0);
    return result;
}

}  // namespace

int selectFromList(const char* title, const char* const* entries, int n, int current,
                   int* helpWanted, int width, int height) {
    WINDOW* win = openDialogWindow(height, width, std::max(0, (LINES - height) / 2),
                                   std::max(0, (COLS - width) / 2));
    if (helpWanted)
        *helpWanted = 0;
    if (!win)
        return listCancelled;
    getmaxyx(win, height, width);
    drawTitle(win, title, width);
    ListView view(entries, n, current, std::max(1, height - 1), std::max(1, width - 2), 1, 1);
    curs_set(1);
    redrawList(win, view);
    for (;;) {
        const int key = readKey(win);
        if (key < 0)
            continue;
        if (key >= 32 && key <= 126) {
            view.key(key);
            redrawList(win, view);
            continue;
        }
        const int code = readDialogCode(win, key);
        if (code == dialogkey::esc)
            return leave(listCancelled);
        if (code == keyRedraw)
            return leave(listResized);
        if (code == dialogkey::f1 && view.size() == 0) {
            showDialogHelp();
            touchwin(win);
        } else if (code == dialogkey::enter && view.size() == 0) {
            return leave(listCancelled);
        } else if (code == dialogkey::f1 || code == dialogkey::enter) {
            if (code == dialogkey::f1 && helpWanted)
                *helpWanted = 1;
            view.key(dialogkey::enter);
            return leave(view.chosen());
        } else if (code == KeyTrie::unbound) {
            beep();
        } else if (code != dialogkey::nothing) {
            view.key(code);
        }
        redrawList(win, view);
    }
}

int selectFromListWithHelp(const char* title, const char* const* entries, int n, int current,
                           int width, int height) {
    for (;;) {
        int helpWanted = 0;
        const int chosen = selectFromList(title, entries, n, current, &helpWanted, width, height);
        if (!helpWanted)
            return chosen;
        showDialogHelp();
        current = chosen;
    }
}
