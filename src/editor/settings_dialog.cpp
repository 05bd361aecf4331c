/*
 * Carries the steps the datatype dialogs share, from placing the window and parsing typed numbers
 * to applying a label, a size or a new datatype. The title goes to whatever window dialogWindow()
 * returns, and nothing is drawn without one. Label and size changes reach the ScreenPart first and
 * its root column after.
 */
#include "editor/settings_dialog.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "datatypes/datatype_tree.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

#include "ui/dialog_window.h"

bool openCentredDialog(int lines, int cols) {
    return openDialogWindow(lines, cols, (screen().height() - lines) / 2,
                            (screen().width() - cols) / 2) != nullptr;
}

void drawDialogTitle(int row, int column, const char* text) {
    Window* win = dialogWindow();
    if (!win)
        return;
    win->attribute(ColourElement::opentitle);
    win->text(row, column, text, win->cols() - column);
    win->attribute(ColourElement::showback);
}

void addPlaceChoice(Dialog& d, int* where, int row, int column) {
    auto group = makeOrGroup(where);
    d.add<orcheck>("~Add field", row, column, addAsField, group);
    d.add<orcheck>("~Separate", row + 1, column, addAsColumn, group);
}

bool readDecimal(const char* text, int& n) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // Where long has 64 bits, 3000000000 parses without ERANGE and only the int bounds refuse it.
    if (end == text || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    // "12 " ends here at the terminator and passes; "12x" stops at the x and is refused.
    if (*end)
        return false;
    n = static_cast<int>(v);
    return true;
}

void setUserLabel(ScreenPart* d, const std::string& text) {
    d->label = text;
    if (text.empty())
        d->makelabel();
    else
        std::snprintf(d->labeltext, sizeof d->labeltext, "%.79s", text.c_str());
    d->root()->makelabel();
    labelchanged = true;
}

bool resizeItems(FileEditor& e, ScreenPart* d, int n, bool shown) {
    ScreenPart* column = d->root();
    const int oldsize = d->screenbytes();
    bool accepted = d->setbytes(n) > 0;
    if (accepted && shown)
        accepted = column->recompute() > 0;
    if (accepted && (!shown || e.computebytesperline() > 0))
        return true;
    d->setbytes(oldsize);
    if (shown)
        column->recompute();
    e.bell();
    // Still true only when the item and its column took the size but computebytesperline found no
    // room.
    if (accepted)
        e.message("Too big for screen");
    else
        e.messagef("Can't change to %d bytes", n);
    return false;
}

int addNewDatatype(FileEditor& e, ScreenPart* d, int where) {
    if (adddatatype(&e, d, where) < 0)
        return -1;
    // A message still waiting (the one before the dialog) would cover it.
    e.clearMessage();
    return 0;
}
