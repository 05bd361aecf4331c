/*
 * Keeps an editable line as a byte string, a cursor in it and the first character shown. A key
 * changes the text or the cursor, then shifts the first character where needed to keep the cursor
 * in view; drawing only reads that state. Focus makes the field fresh, and the next key, whatever
 * it is, ends that.
 */
#include "ui/text_field.h"

#include <algorithm>

#include "core/bindings.h"
#include "ui/screen.h"

TextField::TextField(const char* text, int length, int column_, int row_, int width_, int capacity_)
    : capacity(std::max(1, capacity_)), width(std::max(1, width_)), row(row_), column(column_) {
    if (text && length > 0)
        content.assign(text, std::min(length, capacity - 1));
}

void TextField::focus() {
    cursor = 0;
    first = 0;
    fresh = true;
}

void TextField::eraseBefore(int count) {
    content.erase(cursor - count, count);
    cursor -= count;
    if (cursor < first)
        first = cursor;
}

void TextField::insert(char c) {
    if (static_cast<int>(content.size()) >= capacity - 1)
        return;
    content.insert(content.begin() + cursor, c);
    ++cursor;
    // With width 4 and first 0, reaching cursor 4 makes first 1, so the cursor stays in the last
    // of the four cells.
    if (cursor >= first + width)
        first = cursor - width + 1;
}

void TextField::key(int k) {
    const int length = static_cast<int>(content.size());
    const bool wasFresh = fresh;
    // Cleared before the switch because its cases return early; wasFresh keeps the old state for
    // Delete and typing.
    fresh = false;
    switch (k) {
    case 8:
        if (cursor > 0)
            eraseBefore(1);
        return;
    case 21:
        // Text after the cursor stays; a fresh field has its cursor at 0, so it loses nothing.
        eraseBefore(cursor);
        return;
    case dialogkey::right:
        if (cursor >= length) {
            screen().bell();
            return;
        }
        ++cursor;
        if (cursor >= first + width)
            first = cursor - width + 1;
        return;
    case dialogkey::left:
        if (cursor <= 0) {
            screen().bell();
            return;
        }
        --cursor;
        if (cursor < first)
            first = cursor;
        return;
    case dialogkey::home:
        cursor = first = 0;
        return;
    case dialogkey::end:
        cursor = length;
        // Length 10 and width 4 give first 7: three characters show and the cursor stands on the
        // blank after them.
        if (length - first >= width)
            first = length - width + 1;
        return;
    case dialogkey::deleteKey:
        if (wasFresh)
            content.clear(), cursor = first = 0;
        else if (cursor < length)
            content.erase(cursor, 1);
        return;
    default:
        break;
    }
    if (wasFresh) {
        content.clear();
        cursor = first = 0;
    }
    if (k >= 32 && k <= 126)
        insert(static_cast<char>(k));
}

void TextField::draw(Window* win, ColourElement element) const {
    if (!win)
        return;
    win->attribute(element);
    win->blanks(row, column, width + 2);
    if (fresh)
        win->attribute(ColourElement::openkey);
    const int shown = std::min(width, static_cast<int>(content.size()) - first);
    win->moveCursor(row, column + 1);
    for (int i = 0; i < shown; ++i) {
        const unsigned char c = content[first + i];
        // One cell per byte, whatever its value, so placeCursor can count bytes as columns.
        win->addCharacter(c >= 32 && c <= 126 ? c : '?');
    }
    win->attribute(element);
}

void TextField::placeCursor(Window* win) const {
    if (win)
        win->moveCursor(row, column + 1 + cursor - first);
}
