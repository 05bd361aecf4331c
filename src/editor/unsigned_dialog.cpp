// The addunsigned procedure: a new unsigned number (Digit) of a chosen base
// and size, as a field next to the datatype at the cursor or as a column.
// The active datatype's size and base are proposed.
#include <cstdio>
#include <memory>

#include "datatypes/digit.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"

namespace {

// Where the last new number went, for the whole run: a column at first.
int placeChoice = addAsColumn;

constexpr int customBase = 0;      // the radio value of "Custo~m: "
constexpr int numberCapacity = 21;  // up to 20 characters

struct UnsignedForm {
    int base = 10;  // 16, 10, 8, 2 or customBase
    char custom[numberCapacity] = "";
    char bytes[numberCapacity] = "";
    int cancelResult = 0;  // what runDialog answers for "~Cancel"
};

int runUnsignedDialog(UnsignedForm& f) {
    if (!openCentredDialog(8, 42))
        return 0;
    Dialog d;
    auto bases = makeOrGroup(&f.base);
    d.add<orcheck>("~Hex", 1, 3, 16, bases);
    d.add<orcheck>("~Dec", 1, 13, 10, bases);
    d.add<orcheck>("Oc~t", 2, 3, 8, bases);
    d.add<orcheck>("B~in", 2, 13, 2, bases);
    d.add<orcheck>("Custo~m: ", 1, 23, customBase, bases);
    d.add<lineitem>("~Base nr: ", 2, 23, f.custom, 33, 2, 3, numberCapacity);
    const int focus = d.size();
    d.add<lineitem>("~Nr bytes: ", 4, 3, f.bytes, 14, 4, 5, numberCapacity);
    addPlaceChoice(d, &placeChoice, 5, 26);
    d.add<ok>("  ~Ok  ", 6, 3, nullptr);
    f.cancelResult = d.size() + 1;
    d.add<action>("~Cancel", 6, 15, nullptr);
    return d.run(focus);
}

// The form proposes d's size and base: one of the four named bases, another
// base of a number as custom, decimal for anything else.
void propose(UnsignedForm& f, ScreenPart* d) {
    std::snprintf(f.bytes, sizeof f.bytes, "%d", d->screenbytes());
    const int b = d->base;
    if (b == 2 || b == 8 || b == 10 || b == 16) {
        f.base = b;
    } else if (dynamic_cast<Digit*>(d)) {
        f.base = customBase;
        std::snprintf(f.custom, sizeof f.custom, "%d", b);
    } else {
        f.base = 10;
    }
}

} // namespace

int FileEditor::addunsigned() {
    ScreenPart* column = activecolumn();
    ScreenPart* active = column ? column->activedatatype() : nullptr;
    if (!active) {
        message("No mode selected");
        bell();
        return -1;
    }
    UnsignedForm f;
    propose(f, active);
    for (;;) {
        const int result = showDialog(*this, [&] { return runUnsignedDialog(f); });
        if (result == 0 || result == f.cancelResult)
            return 0;
        int bytes = 0;
        if (!readDecimal(f.bytes, bytes)) {
            bell();
            continue;
        }
        int base = f.base;
        if (base == customBase && (!readDecimal(f.custom, base) || base < 2 || base > 36))
            continue;
        if (bytes < 1 || bytes > maxitembytes) {
            bell();
            messagef("Can't change to %d bytes", bytes);
            continue;
        }
        auto d = std::make_unique<Digit>(this, base, bytes);
        if (addNewDatatype(*this, d.get(), placeChoice) < 0) {
            messagef("Adding %s failed", d->type()->name);
            bell();
            continue;
        }
        d.release();
        return 0;
    }
}
