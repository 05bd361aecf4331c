/*
 * Draws the menu titles with the status text after them, and one drop-down over the editor
 * windows. Both windows are owned here and may be null, when hidden, closed or not opened, so the
 * drawing functions check for that. drawTitles must run before the status is drawn or a drop-down
 * is placed, since it sets statusColumn and the column of each menu. The place and scroll position
 * in shown outlive a single drawing, so that moving the highlight can repaint two rows instead of
 * the window. Output is only staged; closeDropDown alone can send it.
 */
#include "menus/menu_bar.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "menus/table/menu_table.h"

namespace {

std::unique_ptr<Window> bar;
std::unique_ptr<Window> dropDown;
int statusColumn = 0;  // where the status text starts on the bar

// The drop-down shown: its place and the first item in view.
struct DropDownPlace {
    int top = 1, left = 0, rows = 0, cols = 0;
    int firstItem = 0;
};
// Describes the window in dropDown; firstItem changes with scrolling while the other fields stay
// until the window is replaced or closed.
DropDownPlace shown;

// text[0 .. n) in element, its character at hot (if inside) in hotElement.
void writeMarked(Window& w, int row, int col, const std::string& text, int hot, ColourElement element,
                 ColourElement hotElement) {
    // The whole text goes first and the hot character is then drawn over it in its own colour. A
    // hot of -1 leaves the text plain.
    w.attribute(element);
    w.text(row, col, text.c_str(), static_cast<int>(text.size()));
    if (hot >= 0 && hot < static_cast<int>(text.size())) {
        w.attribute(hotElement);
        w.character(row, col + hot, static_cast<unsigned char>(text[static_cast<size_t>(hot)]));
    }
}

void drawTitles(Window& w) {
    const MenuTable& t = menuTable();
    int column = 0;
    for (int slot = 0; slot < t.menuCount; slot++) {
        Menu* m = t.menu(slot);
        if (!m)
            continue;
        // Kept for placeFor, which puts the drop-down under the title. Two columns separate
        // titles: one of 4 characters at column 0 puts the next at 6. Empty slots take no room.
        m->column = column;
        const ColourElement element = slot == t.openSlot ? ColourElement::menusel : ColourElement::bar;
        writeMarked(w, 0, column, m->title, m->hotpos, element, ColourElement::barkey);
        column += static_cast<int>(m->title.size()) + 2;
    }
    statusColumn = column;
}

void drawStatus() {
    if (!bar)
        return;
    const std::string& status = barStatus();
    bar->attribute(ColourElement::bar);
    bar->text(0, statusColumn, status.c_str(), static_cast<int>(status.size()));
}

// The rows of items the drop-down shows.
int visibleItems() { return std::max(shown.rows - 2, 0); }

// Scrolls the shown items so that m's highlighted item is among them.
void keepHighlightInView(const Menu& m) {
    // Scrolls by as little as needed. With 10 items, 5 visible rows and firstItem 0, moving to
    // item 7 gives 7 - 5 + 1 = 3, so items 3 to 7 show.
    const int visible = visibleItems();
    if (m.current < shown.firstItem)
        shown.firstItem = m.current;
    else if (visible > 0 && m.current >= shown.firstItem + visible)
        shown.firstItem = m.current - visible + 1;
    // Leaves no empty rows after the last item; when all items fit, the difference is zero or
    // negative and the outer max gives 0.
    shown.firstItem = std::max(0, std::min(shown.firstItem,
                                           static_cast<int>(m.items.size()) - visible));
}

void drawItem(const Menu& m, int i) {
    // Row 0 and the last row stay free, so the first item in view is on row 1. Items scrolled out
    // of view are skipped, which lets callers pass any valid index.
    const int row = i - shown.firstItem + 1;
    if (!dropDown || row < 1 || row > visibleItems())
        return;
    const MenuItem& item = m.items[static_cast<size_t>(i)];
    const bool selected = i == m.current;
    const ColourElement element = selected ? ColourElement::menusel : ColourElement::menu;
    Window& w = *dropDown;
    w.attribute(element);
    w.blanks(row, 0, shown.cols);
    if (item.separator()) {
        const std::string rule(static_cast<size_t>(std::max(m.width, 1)), '-');
        w.text(row, 1, rule.c_str());
        return;
    }
    writeMarked(w, row, 1, item.label, item.hotpos, element, ColourElement::menukey);
    if (!item.keytext.empty()) {
        w.attribute(element);
        // Ends the key text at column m.width: with width 20, a text of 3 characters starts at 18
        // and fills 18 to 20.
        w.text(row, m.width - static_cast<int>(item.keytext.size()) + 1, item.keytext.c_str());
    }
}

// Where m's drop-down goes: below its title, moved left to end at the
// right edge, at most the screen's width and its height less one line.
DropDownPlace placeFor(const Menu& m) {
    // On 24 lines and 80 columns, a menu of 30 items, width 20 and column 70 gets 23 rows, of
    // which 21 show items, and 22 columns. As 70 + 22 passes 80, left becomes 58.
    DropDownPlace p;
    const int lines = screen().height(), cols = screen().width();
    p.rows = std::min(static_cast<int>(m.items.size()) + 2, std::max(lines - 1, 1));
    p.cols = std::min(m.width + 2, std::max(cols, 1));
    p.left = m.column;
    if (p.left + p.cols > cols)
        p.left = std::max(cols - p.cols, 0);
    return p;
}

}  // namespace

int drawMenuBar() {
    bar.reset();
    if (editorList.reservedLines == 0)
        return 0;
    bar = screen().openWindow(1, screen().width(), 0, 0, WindowKind::dialog);
    if (!bar)
        return -1;
    bar->leaveCursor(true);
    bar->background(ColourElement::bar);
    bar->erase();
    drawTitles(*bar);
    drawStatus();
    bar->stage();
    return 0;
}

int writeBarStatus(const char* text, int length, int column) {
    // The text is kept even without a bar, so drawMenuBar shows it once there is one. The column
    // returned is the resolved one and counts from the start of the status text.
    const int at = putBarStatus(text, length, column);
    if (bar) {
        bar->attribute(ColourElement::bar);
        bar->text(0, statusColumn + at, text, length);
        bar->stage();
    }
    return at;
}

Window* drawDropDown(const Menu& m) {
    const DropDownPlace p = placeFor(m);
    // The same place keeps the window and its scroll position; a new place starts at item 0, as p
    // carries a firstItem of 0.
    const bool samePlace = dropDown && p.top == shown.top && p.left == shown.left &&
                           p.rows == shown.rows && p.cols == shown.cols;
    if (!samePlace) {
        dropDown.reset();
        dropDown = screen().openWindow(p.rows, p.cols, p.top, p.left, WindowKind::dialog);
        // Set even if opening failed; the null dropDown then makes the next call try again.
        shown = p;
        if (!dropDown)
            return nullptr;
        dropDown->leaveCursor(true);
    }
    keepHighlightInView(m);
    dropDown->background(ColourElement::menu);
    dropDown->erase();
    const int end = std::min(static_cast<int>(m.items.size()), shown.firstItem + visibleItems());
    for (int i = shown.firstItem; i < end; i++)
        drawItem(m, i);
    dropDown->stage();
    return dropDown.get();
}

// m.current must already be the new item. If it was in view, only the old and new rows are
// redrawn; if the list had to scroll, every row changes and the whole drop-down is drawn.
void moveDropDownHighlight(const Menu& m, int old) {
    if (!dropDown)
        return;
    const int first = shown.firstItem;
    keepHighlightInView(m);
    if (first != shown.firstItem) {
        drawDropDown(m);
        return;
    }
    if (old >= 0 && old < static_cast<int>(m.items.size()))
        drawItem(m, old);
    drawItem(m, m.current);
    dropDown->stage();
}

Window* dropDownWindow() { return dropDown.get(); }

void closeDropDown(bool send) {
    // Worked out before shown is reset. With top 1 and 16 rows it is 17, so editor windows
    // starting at row 17 or lower were not covered and are left alone.
    const int bottom = shown.top + shown.rows;
    const bool wasShown = dropDown != nullptr;
    dropDown.reset();
    shown = DropDownPlace();
    if (!wasShown)
        return;
    EditorList& l = editorList;
    for (int i = l.firstShown; i < l.endShown && i < l.count; i++) {
        FileEditor& e = *l.editors[static_cast<size_t>(i)];
        if (e.win && e.winrow0 < bottom) {
            e.win->touch();
            e.win->stage();
        }
    }
    drawMenuBar();
    // Without send the repaint stays staged, so runMenu can switch menus and send the old one's
    // removal and the new one's drawing together.
    if (send)
        screen().update();
}
