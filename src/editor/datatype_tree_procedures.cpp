// The procedures that reshape the datatype tree of the active column from the
// keyboard: moving activity up and down the tree, wrapping the active
// datatype into a record or a repeat, moving it into the record on its left,
// taking a level away and removing it. The tree work and its messages are
// the datatype layer's (datatypes/datatype_tree.h); these members are what
// keys, menus and the procedure list reach.
#include <string>

#include "core/pending_message.h"
#include "datatypes/datatype_tree.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

namespace {

// Runs one reshaping step on the editor. A changed tree is laid out at once;
// the new layout announces the active datatype's label on the message line,
// so the step's own report ("Made composed around Ascii") is shown again
// after it: what was done is what the user reads until the next key.
int reshape(FileEditor& e, int (*step)(DatatypeEditor*)) {
    if (!e.activecolumn())
        return -1;
    clearPendingMessage();
    const int result = step(&e);
    const std::string report = pendingMessage();
    if (e.needlayout)
        e.refreshview();
    if (!report.empty())
        e.message(report.c_str());
    return result;
}

} // namespace

int FileEditor::downlevel() { return reshape(*this, ::downlevel); }
int FileEditor::uplevel() { return reshape(*this, ::uplevel); }
int FileEditor::newcontain() { return reshape(*this, ::newcontain); }
int FileEditor::repeatcontain() { return reshape(*this, ::repeatcontain); }
int FileEditor::stretchcontain() { return reshape(*this, ::stretchcontain); }
int FileEditor::levelout() { return reshape(*this, ::levelout); }
int FileEditor::removemode() { return reshape(*this, ::removemode); }
