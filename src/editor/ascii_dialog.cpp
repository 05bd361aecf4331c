// The Ascii dialog: the character shown for bytes outside the character set,
// the character set, and the characters per item; for a new text datatype
// also where it goes. naarASCII opens it on a new Ascii.
#include <cstdio>
#include <memory>

#include "datatypes/ascii.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"

namespace {

// Where the last new text datatype went, for the whole run.
int placeChoice = addAsField;

constexpr int noprintCapacity = 5;
constexpr int bytesCapacity = 21;  // up to 20 characters
constexpr int dialogCols = 25;

struct AsciiForm {
    char noprint[noprintCapacity] = "";
    int mode = 0;
    char bytes[bytesCapacity] = "";
    int cancelResult = 0;  // what runDialog answers for "~Cancel"
};

int runAsciiDialog(int flag, AsciiForm& f) {
    if (!openCentredDialog(flag ? 11 : 14, dialogCols))
        return 0;
    Dialog d;
    d.add<lineitem>("No ~print: ", 1, 3, f.noprint, 14, 1, 2, noprintCapacity);
    auto modes = makeOrGroup(&f.mode);
    d.add<orcheck>("S~trict", 3, 3, 0, modes);
    d.add<orcheck>("+1~61-255", 4, 3, 'u', modes);
    d.add<orcheck>("+1~28-255", 5, 3, 'a', modes);
    int focus = d.size();
    d.add<lineitem>("~Nr bytes: ", 7, 3, f.bytes, 14, 7, 5, bytesCapacity);
    if (!flag) {
        // The focus goes to the choice made last time.
        focus = d.size() + (placeChoice == addAsField ? 0 : 1);
        addPlaceChoice(d, &placeChoice, 9, 3);
    }
    const int buttons = flag ? 9 : 12;
    d.add<ok>("  ~Ok  ", buttons, 3, nullptr);
    f.cancelResult = d.size() + 1;
    d.add<action>("~Cancel", buttons, 15, nullptr);
    return d.run(focus);
}

// Takes the character and the character set of the form.
void takeCharacters(Ascii* d, const AsciiForm& f) {
    const unsigned char c = static_cast<unsigned char>(f.noprint[0]);
    if (c >= 32 && c < 127)
        d->noprint = static_cast<char>(c);
    d->mode = static_cast<char>(f.mode);
}

} // namespace

int FileEditor::asciidialog(Ascii* d, int flag) {
    AsciiForm f;
    f.noprint[0] = d->noprint;
    f.mode = d->mode;
    std::snprintf(f.bytes, sizeof f.bytes, "%d", int(d->width));
    ScreenPart* column = d->root();
    for (;;) {
        const int result = showDialog(*this, [&] { return runAsciiDialog(flag, f); });
        if (result == 0 || result == f.cancelResult)
            return 0;
        int n = 0;
        if (!readDecimal(f.bytes, n)) {
            // No number: the size stays.
            takeCharacters(d, f);
            if (flag)
                return 0;
            break;
        }
        const int oldwidth = d->width;
        bool accepted = d->setbytes(n) > 0;
        if (accepted && flag)
            accepted = column->recompute() > 0;
        if (accepted && flag && computebytesperline() <= 0) {
            d->setbytes(oldwidth);
            column->recompute();
            bell();
            message("Too big for screen");
            continue;
        }
        if (!accepted) {
            d->setbytes(oldwidth);
            if (flag)
                column->recompute();
            bell();
            messagef("Can't change to %d bytes", n);
            continue;
        }
        takeCharacters(d, f);
        if (flag)
            return 0;
        break;
    }
    if (addNewDatatype(*this, d, placeChoice) < 0) {
        bell();
        message("Adding subpart failed");
        return -1;
    }
    return 0;
}

int FileEditor::naarASCII() {
    auto d = std::make_unique<Ascii>(this);
    const int result = asciidialog(d.get(), 0);
    // Added, it belongs to the editor's tree.
    if (columnindex(d->root()) >= 0)
        d.release();
    return result;
}
