// The settings of the datatype at the cursor: datatypeconfig opens its own
// settings dialog, dataconfig the settings every datatype has (label, the
// blanks between items and after the column, the conf text).
#include <cstdio>
#include <string>

#include "datatypes/screen_part.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"

int FileEditor::datatypeconfig() {
    ScreenPart* column = activecolumn();
    if (!column)
        return -1;
    int charoff = 0, byteoff = 0;
    ScreenPart* d = column->leafat(charoff, byteoff, column->pos);
    const int result = d->configure(1);
    column->recompute();
    needlayout = true;
    return result;
}

namespace {

constexpr int labelCapacity = 81;   // up to 80 characters
constexpr int gapCapacity = 21;     // up to 20
constexpr int confCapacity = 257;   // up to 256

struct GeneralForm {
    char label[labelCapacity] = "";
    char apart[gapCapacity] = "";
    char spaceafter[gapCapacity] = "";
    char conf[confCapacity] = "";
    int cancelResult = 0;  // what runDialog answers for "~Cancel"
};

int runGeneralDialog(GeneralForm& f) {
    if (!openCentredDialog(11, 40))
        return 0;
    Dialog d;
    d.add<lineitem>("~Label: ", 2, 3, f.label, 11, 2, 23, labelCapacity);
    d.add<lineitem>("~Apart", 4, 3, f.apart, 9, 4, 3, gapCapacity);
    d.add<lineitem>("~Spaceafter", 4, 19, f.spaceafter, 30, 4, 3, gapCapacity);
    d.add<lineitem>("Con~f: ", 6, 3, f.conf, 10, 6, 24, confCapacity);
    const int focus = d.size();
    d.add<ok>("  ~Ok  ", 8, 3, nullptr);
    f.cancelResult = d.size() + 1;
    d.add<action>("~Cancel", 8, 15, nullptr);
    return d.run(focus);
}

// A gap entry: a decimal number from 0 to maxgap.
bool readGap(const char* text, int& n) {
    return readDecimal(text, n) && n >= 0 && n <= maxgap;
}

} // namespace

int FileEditor::dataconfig() {
    ScreenPart* column = activecolumn();
    ScreenPart* d = column ? column->activedatatype() : nullptr;
    if (!d)
        return -1;
    GeneralForm f;
    std::snprintf(f.conf, sizeof f.conf, "%s", d->getconf().c_str());
    d->makelabel();
    const std::string shown = d->labeltext;
    std::snprintf(f.label, sizeof f.label, "%s", shown.c_str());
    std::snprintf(f.apart, sizeof f.apart, "%d", int(d->apart));
    std::snprintf(f.spaceafter, sizeof f.spaceafter, "%d", int(d->spaceafter));
    int apart = 0, spaceafter = 0;
    for (;;) {
        const int result = showDialog(*this, [&] { return runGeneralDialog(f); });
        if (result == 0 || result == f.cancelResult)
            return 0;
        if (readGap(f.apart, apart) && readGap(f.spaceafter, spaceafter))
            break;
        bell();
    }
    // A label left as shown keeps the generated one; an empty one brings it
    // back after a user label.
    if (!f.label[0] || shown != f.label)
        setUserLabel(d, f.label);
    d->setconf(f.conf);
    d->apart = apart;
    d->spaceafter = spaceafter;
    column->recompute();
    needlayout = true;
    return 0;
}
