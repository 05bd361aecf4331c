// The scrolling list of dialogs: a window of `rows` rows onto an array of
// strings (not owned), with a cursor row and type-ahead. Used by the
// itemlist widget and by the stand-alone list selection.
#pragma once

#include <string>

class Window;

class ListView {
  public:
    // rows rows of width characters whose first row is at (top, left). The
    // cursor goes on entry `current` (clamped into the list), shown about in
    // the middle: first shown = max(0, current - rows / 2). byteOrder 1
    // compares the type-ahead by bytes, 0 ignoring case.
    ListView(const char* const* entries, int n, int current, int rows, int width, int top,
             int left, int byteOrder = 1);

    // Moves the cursor by d entries, scrolling as needed (nothing on an
    // empty list). The list must be drawn again afterwards.
    void move(int d);
    // A key while focused: the dialog codes home, end, pgdn, pgup, down, up
    // and enter move or choose; a printable character extends the type-ahead
    // prefix and jumps to the first entry not less than it. Anything else
    // clears the prefix. Returns true for enter.
    bool key(int k);
    // Appends c to the type-ahead prefix and jumps.
    void typeahead(char c);

    // Blanks every row, writes the shown entries cut at the width and the
    // entry under the cursor in the focus attribute (openlistact when the
    // list has the focus, openlistsel otherwise).
    void draw(Window* win, bool focused) const;
    void placeCursor(Window* win) const;

    // The entry under the cursor (first shown + cursor row); 0 when empty.
    int chosen() const { return first + cursor; }
    int firstShown() const { return first; }
    int cursorRow() const { return cursor; }
    const std::string& prefix() const { return typed; }
    int size() const { return count; }
    void setByteOrder(int flag) { byteOrder = flag; }

  private:
    int shownRows() const;
    void jumpTo(int index);
    int less(const char* entry) const;

    const char* const* entries;
    int count;         // entries in the array
    int first = 0;     // index of the first shown entry
    int rows;          // rows of the view
    int cursor = 0;    // cursor row, relative to first
    int width;         // characters per row
    int top, left;     // where the first row starts in the dialog window
    std::string typed; // type-ahead prefix since the last navigation key
    int byteOrder;     // 1: type-ahead compares bytes, 0: ignoring case
};
