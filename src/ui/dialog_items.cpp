// The label convention and the simple widgets: check boxes, radio buttons
// and buttons.
#include "ui/dialog_items.h"

#include <cctype>
#include <cstring>

#include "ui/dialog_window.h"

namespace {
constexpr ColourElement unfocused = ColourElement::openlist;
constexpr ColourElement focused = ColourElement::openlistact;
}  // namespace

// The label is split in place: the '~' becomes a NUL, and after points further into the same
// buffer, so "Sa~ve" gives text "Sa", hot 'v' and after "e". Since after points into this object's
// own text, a member-wise copy would refer to the other object's buffer.
item::item(const char* label, int row_, int column_) : after(""), column(column_), row(row_) {
    std::strncpy(text, label ? label : "", sizeof text - 1);
    // strncpy writes no terminator when the label fills all 79 bytes.
    text[sizeof text - 1] = '\0';
    char* tilde = std::strchr(text, '~');
    if (!tilde)
        return;
    *tilde = '\0';
    // A '~' at the very end is cut off and the hot letter stays a space.
    if (tilde[1] == '\0')
        return;
    hot = tilde[1];
    hotlower = static_cast<char>(std::tolower(static_cast<unsigned char>(hot)));
    hasHot = true;
    after = tilde + 2;
}

void item::key(int k) {
    if (k == ' ' || k == 'x' || k == '*')
        toggle();
}

void item::drawLabel(int x, ColourElement element) const {
    Window* w = dialogWindow();
    if (!w)
        return;
    w->attribute(element);
    w->text(row, x, text);
    if (hasHot) {
        w->attribute(ColourElement::openkey);
        w->addCharacter(static_cast<unsigned char>(hot));
        w->attribute(element);
        w->add(after);
    }
}

// Any nonzero initialState becomes 1, because toggle() flips only the lowest bit: a 4 would turn
// into 5 and still show as set.
check::check(const char* label, int row, int column, int initialState, int* out_)
    : item(label, row, column), on(initialState ? 1 : 0), out(out_) {}

void check::drawBox(ColourElement element) const {
    if (Window* w = dialogWindow()) {
        w->attribute(element);
        w->text(row, column, on ? "[x] " : "[ ] ");
    }
}

void check::draw() {
    drawBox(unfocused);
    drawLabel(column + 4, unfocused);
}

void check::drawFocused() {
    drawBox(focused);
    drawLabel(column + 4, focused);
    if (Window* w = dialogWindow())
        w->moveCursor(row, column + 1);
}

int check::toggle() {
    on ^= 1;
    drawBox(focused);
    // Writing the box moved the cursor, so it goes back between the brackets.
    if (Window* w = dialogWindow())
        w->moveCursor(row, column + 1);
    return 0;
}

void check::store() {
    if (out)
        *out = on;
}

// On enterStore runDialog calls store() on every widget, this one included, so the same value is
// simply written twice.
int check::enter() {
    store();
    return enterStore;
}

std::shared_ptr<orgroup> makeOrGroup(int* out) {
    auto g = std::make_shared<orgroup>();
    g->out = out;
    return g;
}

// group must not be null. *out has to hold its starting value before the members are made; when
// two members share that value, the one made later is selected.
orcheck::orcheck(const char* label, int row, int column, int value, std::shared_ptr<orgroup> group_)
    : item(label, row, column), val(value), group(std::move(group_)) {
    if (group->out && *group->out == val)
        group->selected = this;
}

// The record lives on while other members hold it, so it must not keep a pointer to a destroyed
// one.
orcheck::~orcheck() {
    if (group->selected == this)
        group->selected = nullptr;
}

void orcheck::drawMark(ColourElement element) const {
    if (Window* w = dialogWindow()) {
        w->attribute(element);
        w->text(row, column, selected() ? "(*) " : "( ) ");
    }
}

void orcheck::draw() {
    drawMark(unfocused);
    drawLabel(column + 4, unfocused);
}

void orcheck::drawFocused() {
    drawMark(focused);
    drawLabel(column + 4, focused);
    if (Window* w = dialogWindow())
        w->moveCursor(row, column + 1);
}

int orcheck::toggle() {
    orcheck* old = group->selected;
    // The selection changes before either mark is drawn, since drawMark() asks selected(). old is
    // null when *out matched no member.
    group->selected = this;
    if (old && old != this)
        old->drawMark(unfocused);
    drawMark(focused);
    if (Window* w = dialogWindow())
        w->moveCursor(row, column + 1);
    return 1;
}

int orcheck::enter() {
    toggle();
    return enterStore;
}

// Whichever member is asked writes the group's value, so repeated calls agree; with nothing
// selected *out keeps its old value.
void orcheck::store() {
    if (group->out && group->selected)
        *group->out = group->selected->val;
}

action::action(const char* label, int row, int column, int* pressed_)
    : item(label, row, column), pressed(pressed_) {}

void action::draw() { drawLabel(column, unfocused); }

void action::drawFocused() {
    drawLabel(column, focused);
    if (Window* w = dialogWindow())
        w->moveCursor(row, column);
}

int action::enter() {
    if (pressed)
        *pressed = 1;
    return enterEnd;
}

// Keeps the base's mark in *pressed but replaces its enterEnd, so that runDialog stores every
// widget.
int ok::enter() {
    action::enter();
    return enterStore;
}

int saveaction::enter() {
    action::enter();
    return enterStore;
}
