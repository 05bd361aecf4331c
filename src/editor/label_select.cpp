// The selectlabels procedure: the labels of the active datatype's
// translation in a list, each shown as the column shows it; the value of the
// one chosen is written into the item under the cursor.
#include <vector>

#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "filters/translate_procedures.h"
#include "ui/list_select.h"

namespace {

constexpr int listWidth = 60;
constexpr int listHeight = 15;

}  // namespace

int FileEditor::selectlabels() {
    if (refusechange())
        return -1;
    std::vector<LabelLine> lines;
    if (selectlabelsstart(this, lines) < 0)
        return -1;
    std::vector<const char*> entries;
    for (const LabelLine& l : lines)
        entries.push_back(l.line.c_str());
    for (;;) {
        const int chosen = selectFromListWithHelp("Select Label", entries.data(), int(entries.size()), 0,
                                                  listWidth, listHeight);
        if (chosen == listResized) {
            rebuildScreenForDialog(*this);
            continue;
        }
        repaintAfterDialog();
        if (chosen == listCancelled)
            return 0;
        return selectlabelapply(this, lines, chosen);
    }
}
