// The widgets that hold more than a state: the list and the text line.
#include <cstring>

#include "core/bindings.h"
#include "ui/dialog_items.h"
#include "ui/dialog_window.h"

namespace {
constexpr ColourElement unfocused = ColourElement::openlist;
constexpr ColourElement focusedElement = ColourElement::openlistact;
}  // namespace

itemlist::itemlist(const char* label, const char* const* entries, int n, int row, int column,
                   int* out_, int current, int rows, int width)
    : item(label, row, column), view(entries, n, current, rows, width, row + 1, column + 1),
      out(out_) {}

// A nonzero flag makes type-ahead compare by bytes instead of ignoring case, so it has to agree
// with the order the entries are sorted in.
void itemlist::setByteOrder(int flag) {
    view.setByteOrder(flag);
}

void itemlist::draw() {
    focused = false;
    drawLabel(column, unfocused);
    view.draw(dialogWindow(), false);
}

void itemlist::drawFocused() {
    focused = true;
    drawLabel(column, focusedElement);
    view.draw(dialogWindow(), true);
    view.placeCursor(dialogWindow());
}

// A list has no state to switch, so the space joins the type-ahead prefix, just as ListView::key
// would add it.
int itemlist::toggle() {
    view.typeahead(' ');
    view.draw(dialogWindow(), focused);
    view.placeCursor(dialogWindow());
    return 0;
}

void itemlist::key(int k) {
    view.key(k);
    view.draw(dialogWindow(), focused);
    view.placeCursor(dialogWindow());
}

// With a null out the choice stays in the view and is not reported.
void itemlist::store() {
    if (out)
        *out = view.chosen();
}

int itemlist::enter() {
    view.key(dialogkey::enter);
    store();
    return enterStore;
}

// Takes the starting length from text itself, looking at no more than capacity - 1 bytes so that a
// missing terminator is not run past. Null text, or a capacity of 1 or less, starts with an empty
// field.
lineitem::lineitem(const char* label, int row, int column, char* text, int fieldColumn,
                   int fieldRow, int width, int capacity)
    : item(label, row, column),
      edit(text, text && capacity > 1 ? static_cast<int>(strnlen(text, capacity - 1)) : 0,
           fieldColumn, fieldRow, width, capacity),
      out(text), outLength(nullptr) {}

lineitem::lineitem(const char* label, int row, int column, char* text, int length, int* outLength_,
                   int fieldColumn, int fieldRow, int width, int capacity)
    : item(label, row, column), edit(text, length, fieldColumn, fieldRow, width, capacity),
      out(text), outLength(outLength_) {}

void lineitem::draw() {
    drawLabel(column, unfocused);
    edit.draw(dialogWindow(), unfocused);
}

// edit.focus() is called when the focus arrives and not in redrawField, which also runs after each
// key.
void lineitem::drawFocused() {
    drawLabel(column, focusedElement);
    edit.focus();
    redrawField();
}

void lineitem::redrawField() {
    edit.draw(dialogWindow(), focusedElement);
    edit.placeCursor(dialogWindow());
}

int lineitem::toggle() {
    edit.key(' ');
    redrawField();
    return 0;
}

void lineitem::key(int k) {
    edit.key(k);
    redrawField();
}

// The buffer behind out needs room for the text and its terminating zero; *outLength does not
// count the zero.
void lineitem::store() {
    if (!out)
        return;
    const std::string& t = edit.text();
    std::memcpy(out, t.data(), t.size());
    out[t.size()] = '\0';
    if (outLength)
        *outLength = static_cast<int>(t.size());
}
