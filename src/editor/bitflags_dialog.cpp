// The BitFlags dialog: the labels of the bits, the character shown for a
// clear bit, the separator, whether labels are read back in order, and the
// size. Its working state is a BitFlagsDraft; nothing reaches the datatype
// before "  ~Ok  ".
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "datatypes/bit_flags.h"
#include "datatypes/bit_flags_draft.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "editor/settings_dialog.h"

namespace {

constexpr int notcharCapacity = 5;     // up to 4 characters
constexpr int separatorCapacity = 40;  // up to 39
constexpr int bytesCapacity = 5;       // up to 4
constexpr int bitCapacity = 5;         // up to 4
constexpr int labelCapacity = 39;      // up to 38

// The entries and choices of the dialog, kept while it shows again.
struct BitFlagsForm {
    char notchar[notcharCapacity] = "";
    char separator[separatorCapacity] = "";
    int order = 1;
    char bytes[bytesCapacity] = "";
    int where = addAsField;  // "F~ield" is chosen first
    int line = 0;            // the list line under the cursor
    char bit[bitCapacity] = "";
    char label[labelCapacity] = "";
};

// What runDialog answers for the widgets that do something (index + 1).
struct BitFlagsResults {
    int cancel = 0, list = 0, del = 0, bit = 0, label = 0, add = 0;
};

void fill(char* field, int capacity, const std::string& text) {
    std::snprintf(field, size_t(capacity), "%s", text.c_str());
}

int runBitFlagsDialog(int flag, BitFlagsForm& f, const BitFlagsDraft& draft, int focus,
                      BitFlagsResults& r) {
    if (!openCentredDialog(13, 40))
        return 0;
    Dialog d;
    d.add<lineitem>("~Not char", 1, 2, f.notchar, 11, 1, 2, notcharCapacity);
    d.add<lineitem>("Bet~ween", 2, 2, f.separator, 10, 2, 5, separatorCapacity);
    d.add<check>("O~rder", 4, 2, f.order, &f.order);
    d.add<lineitem>("B~ytes", 6, 2, f.bytes, 8, 6, 2, bytesCapacity);
    if (!flag) {
        auto where = makeOrGroup(&f.where);
        d.add<orcheck>("~Separate", 8, 2, addAsColumn, where);
        d.add<orcheck>("F~ield", 9, 2, addAsField, where);
    }
    d.add<ok>("  ~Ok  ", 11, 2, nullptr);
    r.cancel = d.size() + 1;
    d.add<action>("~Cancel", 11, 10, nullptr);
    std::vector<const char*> lines;
    for (const std::string& l : draft.lines)
        lines.push_back(l.c_str());
    r.list = d.size() + 1;
    d.add<itemlist>("~Flags", lines.data(), int(lines.size()), 1, 20, &f.line,
                    std::max(draft.selected, 0), 5, 14);
    r.del = d.size() + 1;
    d.add<saveaction>("~Del", 1, 33, nullptr);
    r.bit = d.size() + 1;
    d.add<lineitem>("~Bit", 8, 20, f.bit, 24, 8, 5, bitCapacity);
    r.label = d.size() + 1;
    d.add<lineitem>("~Label", 9, 20, f.label, 26, 9, 5, labelCapacity);
    r.add = d.size() + 1;
    d.add<saveaction>("~Add", 11, 29, nullptr);
    return d.run(focus < 0 ? r.bit - 1 : focus);
}

} // namespace

int FileEditor::bitflagsdialog(BitFlags* d, int flag) {
    BitFlagsDraft draft(d);
    BitFlagsForm f;
    fill(f.notchar, notcharCapacity, draft.notchar);
    fill(f.separator, separatorCapacity, draft.separator);
    f.order = draft.order ? 1 : 0;
    fill(f.bytes, bytesCapacity, std::to_string(draft.bytes));
    int focus = -1;
    for (;;) {
        BitFlagsResults r;
        const int result =
            showDialog(*this, [&] { return runBitFlagsDialog(flag, f, draft, focus, r); });
        if (result == 0 || result == r.cancel)
            return 0;
        // Every widget has stored: the working state takes the entries.
        draft.notchar = f.notchar;
        draft.separator = f.separator;
        draft.order = f.order != 0;
        draft.takebytes(f.bytes);
        draft.selected = draft.lines.empty() ? -1 : std::min(f.line, int(draft.lines.size()) - 1);
        focus = result - 1;
        if (result == r.list) {
            std::string bit, label;
            if (draft.chooseline(this, draft.selected, bit, label) == 0) {
                fill(f.bit, bitCapacity, bit);
                fill(f.label, labelCapacity, label);
            }
            continue;
        }
        if (result == r.del) {
            draft.del(this);
            continue;
        }
        // Enter in the bit or label entry adds, as "~Add" does.
        if (result == r.add || result == r.bit || result == r.label) {
            draft.add(this, f.bit, f.label);
            continue;
        }
        // "  ~Ok  ", or Enter on one of the settings.
        const int done = draft.ok(this, flag, f.where == addAsField);
        if (done == 1)
            continue;
        if (done < 0) {
            messagef("Adding %s failed", d->type()->name);
            bell();
            return -1;
        }
        if (!flag)
            clearMessage();
        return 0;
    }
}
