/*
 * Lets the user pick one entry of a list in the dialog window. selectFromList draws the title
 * once, then reads keys in a loop, hands movement and type-ahead to a ListView and redraws the
 * list. Once the cursor is shown, each way out goes through leave(), which hides it again.
 * selectFromListWithHelp wraps this and reopens the list after showing help.
 */
#include "ui/list_select.h"

#include <algorithm>

#include "core/bindings.h"
#include "core/keys.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"
#include "ui/keyboard.h"
#include "ui/list_view.h"

namespace {

void drawTitle(Window* win, const char* title, int width) {
    win->attribute(ColourElement::opentitle);
    win->blanks(0, 0, width);
    win->text(0, 1, title ? title : "", std::max(0, width - 1));
}

void redrawList(Window* win, const ListView& view) {
    view.draw(win, true);
    view.placeCursor(win);
    win->show();
}

int leave(int result) {
    screen().cursorVisible(false);
    return result;
}

}  // namespace

int selectFromList(const char* title, const char* const* entries, int n, int current,
                   int* helpWanted, int width, int height) {
    Window* win = openDialogWindow(height, width, std::max(0, (screen().height() - height) / 2),
                                   std::max(0, (screen().width() - width) / 2));
    // Cleared before the first return, so a caller can test it whatever the result is.
    if (helpWanted)
        *helpWanted = 0;
    if (!win)
        return listCancelled;
    // The window may have been cut to the screen: asking for 30 lines on a 24-line screen gives
    // 24, of which the list gets 23.
    height = win->rows();
    width = win->cols();
    drawTitle(win, title, width);
    // The view paints one column on either side of its text, so a text width of width - 2 from
    // column 1 covers the full row.
    ListView view(entries, n, current, std::max(1, height - 1), std::max(1, width - 2), 1, 1);
    screen().cursorVisible(true);
    redrawList(win, view);
    for (;;) {
        const int key = readKey(win);
        if (key == keySignalled)
            return leave(listCancelled);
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
        // An empty list has no index to return, so F1 shows the help from here and Enter counts as
        // cancelling.
        if (code == dialogkey::f1 && view.size() == 0) {
            if (showDialogHelp())
                return leave(listResized);
        } else if (code == dialogkey::enter && view.size() == 0) {
            return leave(listCancelled);
        } else if (code == dialogkey::f1 || code == dialogkey::enter) {
            if (code == dialogkey::f1 && helpWanted)
                *helpWanted = 1;
            view.key(dialogkey::enter);
            return leave(view.chosen());
        } else if (code == KeyTrie::unbound) {
            screen().bell();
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
        // helpWanted is set only when the list has an entry to choose, so chosen is an index here
        // and not listCancelled or listResized.
        current = chosen;
    }
}
