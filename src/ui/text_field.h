// The one-line text field of dialogs: an editable text of at most
// capacity - 1 bytes shown through a window of `width` characters that
// scrolls with the cursor. A field that has just got the focus is "fresh":
// the first key that is neither a movement nor a deletion replaces the whole
// text.
#pragma once

class Window;
enum class ColourElement;

#include <string>

class TextField {
  public:
    // text (length bytes, any values) is cut at capacity - 1 bytes. The field
    // is drawn at (row, column): width + 2 blank cells, the text from
    // column + 1.
    TextField(const char* text, int length, int column, int row, int width, int capacity);

    // The field gets the focus: cursor and first shown character to 0, fresh.
    void focus();
    // A key while focused: 8 Backspace, 21 Ctrl-U, the dialog codes left,
    // right, home, end and delete, printable characters (32..126). Any other
    // key empties a fresh field and is otherwise ignored. Rings the bell for
    // a movement past either end.
    void key(int k);

    // Draws the field with element (the text of a fresh field with the hot
    // letter's, openkey, instead) into win.
    void draw(Window* win, ColourElement element) const;
    // Puts win's cursor on the field's cursor.
    void placeCursor(Window* win) const;

    const std::string& text() const { return content; }
    bool isFresh() const { return fresh; }
    int cursorPosition() const { return cursor; }
    int firstShown() const { return first; }

  private:
    void insert(char c);
    void eraseBefore(int count);

    std::string content;  // at most capacity - 1 bytes
    int capacity;         // bytes of the caller's buffer, with the terminating NUL
    int cursor = 0;       // position in content, 0..length
    int first = 0;        // first character shown
    int width;            // characters shown
    int row, column;      // where the blank area starts in the dialog window
    bool fresh = false;
};
