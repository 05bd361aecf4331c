// The position dialog: a number, the direction and the starting point of
// the count, and whether the item grid is kept.
#include <cstdint>
#include <cstring>

#include "editor/file_editor.h"
#include "ui/dialog_loop.h"
#include "editor/dialog_screen.h"
#include "ui/dialog_window.h"
#include "ui/position_number.h"

namespace {

// Kept for the whole program: the settings of the last accepted dialog.
int countForward = 1;
int fromEdge = 1;
int keepBoundaries = 0;

constexpr int numberCapacity = 51;  // up to 50 characters
constexpr int firstBaseButton = 7;  // results 7..10: Enter on a base button
constexpr int cancelButton = 6;

struct PositionForm {
    int base = 0;                      // 16, 10, 8, or 0 by prefix
    char number[numberCapacity] = "";  // the text of the field
};

// Runs the dialog once over form; its result.
int runPositionDialog(PositionForm& form) {
    const int lines = 13, cols = 40;
    if (!openDialogWindow(lines, cols, (screen().height() - lines) / 2, (screen().width() - cols) / 2))
        return 0;
    Dialog d;
    d.add<check>("For~ward", 2, 3, countForward, &countForward);
    d.add<check>("~Edge file", 2, 20, fromEdge, &fromEdge);
    d.add<check>("~Boundaries", 4, 3, keepBoundaries, &keepBoundaries);
    d.add<lineitem>("~Position: ", 6, 3, form.number, 14, 6, 20, numberCapacity);
    d.add<ok>("  ~Ok  ", 8, 3, nullptr);
    d.add<action>("~Cancel", 10, 3, nullptr);
    auto bases = makeOrGroup(&form.base);
    d.add<orcheck>("~Hex", 9, 15, 16, bases);
    d.add<orcheck>("~Dec", 10, 15, 10, bases);
    d.add<orcheck>("Oc~t", 9, 27, 8, bases);
    d.add<orcheck>("~All", 10, 27, 0, bases);
    return d.run(3);
}

// Writes the number of the field, read in the old base, in form.base.
void convertNumber(PositionForm& form, int oldBase) {
    int64_t n;
    if (readPositionNumber(form.number, oldBase, &n))
        writePositionNumber(form.number, sizeof form.number, n, form.base);
}

// Where a count of n from start ends, kept inside 0 .. size - 1 (the bell
// rings at the end of the file). Never overflows.
int64_t countedTarget(int64_t start, int64_t n, int64_t size, bool forward, bool* pastEnd) {
    int64_t target;
    if (forward)
        target = n > INT64_MAX - start ? INT64_MAX : start + n;
    else
        target = n > start ? 0 : start - n;
    *pastEnd = target >= size;
    return *pastEnd ? size - 1 : target;
}

}  // namespace

int FileEditor::gettopos() {
    PositionForm form;
    writePositionNumber(form.number, sizeof form.number, gotopos, form.base);
    int result;
    for (;;) {
        const int shownBase = form.base;
        result = runPositionDialog(form);
        if (result == dialogResized) {
            rebuildScreenForDialog(*this);
            continue;
        }
        if (result < firstBaseButton)
            break;
        convertNumber(form, shownBase);
    }
    repaintAfterDialog();
    if (result == 0 || result == cancelButton)
        return -1;
    int64_t n;
    if (!readPositionNumber(form.number, form.base, &n)) {
        message("No digit");
        return -1;
    }
    gotopos = n;
    const int64_t size = mem.filesize;
    const int64_t start = fromEdge ? (countForward ? 0 : size) : screenstart + cursoroffset;
    bool pastEnd = false;
    const int64_t target = countedTarget(start, n, size, countForward, &pastEnd);
    if (pastEnd)
        bell();
    return keepBoundaries ? moveto(target) : movetoaligned(target);
}
