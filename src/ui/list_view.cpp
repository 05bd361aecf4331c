/*
 * Keeps the position in a scrolling list and draws it. The position is first, the top entry shown,
 * plus cursor, a row within the view. Movement keys and type-ahead both end in move(), which keeps
 * that sum inside the list and scrolls when the row would leave the view. Only the pointer to the
 * entries is kept, so the array must outlive the view.
 */
#include "ui/list_view.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "ui/screen.h"
#include "core/bindings.h"

ListView::ListView(const char* const* entries_, int n, int current, int rows_, int width_, int top_,
                   int left_, int byteOrder_)
    : entries(entries_), count(std::max(0, n)), rows(std::max(1, rows_)),
      width(std::max(1, width_)), top(top_), left(left_), byteOrder(byteOrder_) {
    if (count == 0)
        return;
    current = std::clamp(current, 0, count - 1);
    // Puts the current entry mid-view: with 10 rows, entry 20 gives first 15 and cursor 5, while
    // entry 2 gives first 0 and cursor 2.
    first = std::max(0, current - rows / 2);
    cursor = current - first;
}

int ListView::shownRows() const { return std::min(count - first, rows); }

void ListView::move(int d) {
    if (count == 0)
        return;
    const int visible = shownRows();
    const int row = cursor + d;
    const int target = first + row;
    if (row >= 0 && row < visible) {
        cursor = row;
    } else if (row < 0) {
        if (first > 0) {
            // Scrolls by the step, then works out the row again in case the top stopped it: first
            // 2, cursor 1 and d -2 lead to first 0, cursor 1.
            first = std::max(0, first + d);
            cursor = std::max(0, target - first);
        } else {
            cursor = 0;
        }
    } else if (target > count - 1) {
        cursor = visible - 1;
        first = count - visible;
    } else {
        // The row stays and the list moves under it: with 10 rows, first 0 and cursor 9, a page
        // down of 9 gives first 9, so entry 18.
        first += d;
    }
}

void ListView::jumpTo(int index) { move(std::min(index, count - 1) - chosen()); }

// Whether entry sorts before the type-ahead prefix.
int ListView::less(const char* entry) const {
    return (byteOrder ? std::strcmp(entry, typed.c_str()) : strcasecmp(entry, typed.c_str())) < 0;
}

void ListView::typeahead(char c) {
    const bool continuing = !typed.empty();
    typed += c;
    if (count == 0)
        return;
    // A longer prefix cannot match before the last hit, so the search goes on from there; a first
    // character starts at the top. In alpha, beta, bravo, "b" finds beta and "br" bravo, while "z"
    // runs to 3, which jumpTo cuts to 2.
    int i = continuing ? chosen() : 0;
    while (i < count && less(entries[i]))
        ++i;
    jumpTo(i);
}

bool ListView::key(int k) {
    if (k >= 32 && k <= 126) {
        typeahead(static_cast<char>(k));
        return false;
    }
    // Any key that is not printable ends the prefix, so the next character starts a new search.
    typed.clear();
    switch (k) {
    case dialogkey::enter: return true;
    case dialogkey::home: move(-count); break;
    case dialogkey::end: move(count); break;
    case dialogkey::pgdn: move(rows - 1); break;
    case dialogkey::pgup: move(1 - rows); break;
    case dialogkey::down: move(1); break;
    case dialogkey::up: move(-1); break;
    default: break;
    }
    return false;
}

void ListView::draw(Window* win, bool focused) const {
    if (!win)
        return;
    const ColourElement normal = ColourElement::openlist;
    win->attribute(normal);
    // Rows below the last entry are blanked too, so nothing drawn there earlier remains.
    for (int r = 0; r < rows; ++r)
        win->blanks(top + r, left - 1, width + 2);
    const int visible = shownRows();
    for (int r = 0; r < visible; ++r)
        win->text(top + r, left, entries[first + r], width);
    if (visible > 0) {
        win->attribute(focused ? ColourElement::openlistact : ColourElement::openlistsel);
        win->blanks(top + cursor, left - 1, width + 2);
        win->text(top + cursor, left, entries[first + cursor], width);
    }
    win->attribute(normal);
}

void ListView::placeCursor(Window* win) const {
    if (win)
        win->moveCursor(top + cursor, left);
}
