// The size-choice dialog of the datatypes that come in a few fixed sizes
// (Float, Time_t): one radio button per size; for a new datatype also where
// it goes.
#include <string>

#include "datatypes/screen_part.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"

namespace {

// Where the last new datatype of this dialog went, for the whole run.
int placeChoice = addAsField;

constexpr int dialogCols = 33;

struct SizeForm {
    int n = 0;
    const char* const* labels = nullptr;
    const int* sizes = nullptr;
    int chosen = 0;        // index of the chosen size
    int cancelResult = 0;  // what runDialog answers for "~Cancel"
};

int runSizeChoice(const char* typeName, int flag, SizeForm& f) {
    if (!openCentredDialog(f.n + 7 + (flag ? 0 : 2), dialogCols))
        return 0;
    drawDialogTitle(1, 2, typeName);
    Dialog d;
    auto sizes = makeOrGroup(&f.chosen);
    for (int i = 0; i < f.n; ++i)
        d.add<orcheck>(f.labels[i], 3 + i, 3, i, sizes);
    const int below = 3 + f.n;
    if (!flag)
        addPlaceChoice(d, &placeChoice, below + 1, 3);
    const int buttons = below + (flag ? 2 : 4);
    d.add<ok>("  ~Ok  ", buttons, 3, nullptr);
    f.cancelResult = d.size() + 1;
    d.add<action>("~Cancel", buttons, 15, nullptr);
    // The focus is on the size the datatype has.
    return d.run(f.chosen);
}

// The label without its first '~'.
std::string withoutHotMark(const char* label) {
    std::string s = label;
    const auto at = s.find('~');
    if (at != std::string::npos)
        s.erase(at, 1);
    return s;
}

} // namespace

int FileEditor::sizechoice(ScreenPart* d, int flag, int n, const char* const labels[],
                           const int sizes[], int takelabel) {
    if (n <= 0)
        return 0;
    SizeForm f;
    f.n = n;
    f.labels = labels;
    f.sizes = sizes;
    for (int i = 0; i < n; ++i)
        if (sizes[i] == d->screenbytes())
            f.chosen = i;
    for (;;) {
        const int result =
            showDialog(*this, [&] { return runSizeChoice(d->type()->name, flag, f); });
        if (result == 0 || result == f.cancelResult)
            return 0;
        if (resizeItems(*this, d, sizes[f.chosen], flag != 0))
            break;
    }
    if (!flag && addNewDatatype(*this, d, placeChoice) < 0) {
        bell();
        message("Adding datatype failed");
        return -1;
    }
    if (takelabel)
        setUserLabel(d, withoutHotMark(labels[f.chosen]));
    return sizes[f.chosen];
}
