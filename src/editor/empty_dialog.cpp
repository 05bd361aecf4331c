// The Empty dialog: the text shown in place of the bytes and how many bytes
// one item hides; for a new one also where it goes. emptycontain opens it
// on a new Empty of one byte.
#include <cstdio>
#include <memory>

#include "datatypes/empty.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"

namespace {

constexpr int showasCapacity = 81;  // up to 80 characters
constexpr int bytesCapacity = 21;   // up to 20 characters

struct EmptyForm {
    char showas[showasCapacity] = "";
    char bytes[bytesCapacity] = "";
    // A new Empty goes next to the datatype at the cursor unless the user
    // says otherwise, each time.
    int where = addAsField;
    int cancelResult = 0;  // what runDialog answers for "~Cancel"
};

int runEmptyDialog(int flag, EmptyForm& f) {
    if (!openCentredDialog(10, 25))
        return 0;
    Dialog d;
    if (!flag)
        addPlaceChoice(d, &f.where, 1, 3);
    d.add<lineitem>("S~how as: ", 4, 3, f.showas, 13, 4, 8, showasCapacity);
    const int focus = d.size();
    d.add<lineitem>("~Nr bytes: ", 6, 3, f.bytes, 14, 6, 5, bytesCapacity);
    d.add<ok>("  ~Ok  ", 8, 3, nullptr);
    f.cancelResult = d.size() + 1;
    d.add<action>("~Cancel", 8, 15, nullptr);
    return d.run(focus);
}

} // namespace

int FileEditor::emptydialog(Empty* d, int flag) {
    EmptyForm f;
    std::snprintf(f.showas, sizeof f.showas, "%s", d->showas.c_str());
    std::snprintf(f.bytes, sizeof f.bytes, "%d", d->screenbytes());
    ScreenPart* column = d->root();
    for (;;) {
        const int result = showDialog(*this, [&] { return runEmptyDialog(flag, f); });
        if (result == 0 || result == f.cancelResult)
            return 0;
        int n = 0;
        if (!readDecimal(f.bytes, n) || n < 1) {
            bell();
            message("No lenght given");
            continue;
        }
        const int oldsize = d->screenbytes();
        if (!resizeItems(*this, d, n, flag != 0))
            continue;
        if (d->setconf(f.showas) < 0) {
            d->setbytes(oldsize);
            bell();
            messagef("Cant set %s", f.showas);
            // A new one is given up (its caller destroys it); a shown one
            // keeps its text and is asked for again.
            if (!flag)
                return -1;
            column->recompute();
            continue;
        }
        break;
    }
    if (flag) {
        column->recompute();
        return 0;
    }
    if (addNewDatatype(*this, d, f.where) < 0) {
        bell();
        message("Failed");
        return -1;
    }
    return 0;
}

int FileEditor::emptycontain() {
    auto d = std::make_unique<Empty>(this, 1);
    const int result = emptydialog(d.get(), 0);
    if (columnindex(d->root()) >= 0)
        d.release();
    return result;
}
