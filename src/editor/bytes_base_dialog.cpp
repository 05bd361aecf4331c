// The bytes-and-base dialog: the settings of the datatypes that have a size
// and a number base (Digit, Signed), for one that shows already or for a new
// one, which the dialog then adds as a field or a column.
#include <cstdint>
#include <cstdio>

#include "datatypes/screen_part.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"

namespace {

// Where the last new datatype of this dialog went, for the whole run.
int placeChoice = addAsField;

constexpr int numberCapacity = 21;  // up to 20 characters
constexpr int dialogCols = 25;

struct BytesBaseForm {
    bool bytesOffered = false, baseOffered = false;
    char bytes[numberCapacity] = "";
    char base[numberCapacity] = "";
    int cancelResult = 0;  // what runDialog answers for "~Cancel"
};

// Runs the dialog once; runDialog's result.
int runBytesBaseDialog(const char* typeName, int flag, BytesBaseForm& f) {
    const int lines = 7 + (f.bytesOffered ? 2 : 0) - (f.baseOffered ? 0 : 2) + (flag ? 0 : 3);
    if (!openCentredDialog(lines, dialogCols))
        return 0;
    drawDialogTitle(1, 2, typeName);
    Dialog d;
    if (!flag)
        addPlaceChoice(d, &placeChoice, 3, 3);
    int row = flag ? 3 : 6;
    int focus = -1;
    if (f.baseOffered) {
        focus = d.size();
        d.add<lineitem>("~Base nr: ", row, 3, f.base, 13, row, 3, numberCapacity);
        row += 2;
    }
    if (f.bytesOffered) {
        focus = d.size();
        d.add<lineitem>("~Nr bytes: ", row, 3, f.bytes, 14, row, 3, numberCapacity);
        row += 2;
    }
    if (!flag || focus < 0)
        focus = d.size();
    d.add<ok>("  ~Ok  ", row, 3, nullptr);
    f.cancelResult = d.size() + 1;
    d.add<action>("~Cancel", row, 15, nullptr);
    return d.run(focus);
}

} // namespace

int FileEditor::bytesbasedialog(ScreenPart* d, int flag) {
    BytesBaseForm f;
    f.bytesOffered = d->setbytes(-1) > 0;
    f.baseOffered = d->setbase(-1) > 0;
    if (!f.bytesOffered && !f.baseOffered && flag) {
        bell();
        messagef("Nothing to configure for %s", d->type()->name);
        return -1;
    }
    std::snprintf(f.bytes, sizeof f.bytes, "%d", d->screenbytes());
    std::snprintf(f.base, sizeof f.base, "%d", int(d->base));
    // The size goes to the column, which hands it to the member on the
    // cursor's path; a new datatype is its own column.
    ScreenPart* column = d->root();
    for (;;) {
        const int result =
            showDialog(*this, [&] { return runBytesBaseDialog(d->type()->name, flag, f); });
        if (result == 0 || result == f.cancelResult)
            return 0;
        int bytes = 0, base = 0;
        if ((f.bytesOffered && !readDecimal(f.bytes, bytes)) ||
            (f.baseOffered && !readDecimal(f.base, base))) {
            bell();
            continue;
        }
        const int oldsize = d->screenbytes(), oldbase = d->base;
        auto putback = [&] {
            if (f.bytesOffered)
                column->setbytes(oldsize);
            if (f.baseOffered)
                column->setbase(int16_t(oldbase));
        };
        if (f.bytesOffered && column->setbytes(bytes) <= 0) {
            putback();
            bell();
            messagef("Can't change to %d bytes", bytes);
            continue;
        }
        // Below 2 setbase answers questions instead of changing the base.
        if (f.baseOffered && (base < 2 || base > INT16_MAX || column->setbase(int16_t(base)) <= 0)) {
            putback();
            bell();
            messagef("Can't change to %d base", base);
            continue;
        }
        // A shown datatype must leave the columns room for a line; a
        // layout would drop columns otherwise.
        if (flag && computebytesperline() <= 0) {
            putback();
            bell();
            message("Too big for screen");
            continue;
        }
        break;
    }
    if (!flag && addNewDatatype(*this, d, placeChoice) < 0) {
        messagef("Adding %s failed", d->type()->name);
        bell();
        return -1;
    }
    return 0;
}
