// The procedures that reshape the datatype tree of the active column from the
// keyboard: moving activity up and down the tree, wrapping the active
// datatype into a record or a repeat, moving it into the record on its left,
// taking a level away and removing it. The tree work and its messages are
// the datatype layer's (datatypes/datatype_tree.h); these members are what
// keys, menus and the procedure list reach.
#include "core/pending_message.h"
#include "datatypes/datatype_tree.h"
#include "editor/file_editor.h"

namespace {

// Runs one reshaping step on the editor. A report left from before is
// dropped first, so that the redraw after a change shows this step's report
// or, without one, the new label.
int reshape(FileEditor& e, int (*step)(DatatypeEditor*)) {
    if (!e.activecolumn())
        return -1;
    clearPendingMessage();
    return step(&e);
}

} // namespace

int FileEditor::downlevel() { return reshape(*this, ::downlevel); }
int FileEditor::uplevel() { return reshape(*this, ::uplevel); }
int FileEditor::newcontain() { return reshape(*this, ::newcontain); }
int FileEditor::repeatcontain() { return reshape(*this, ::repeatcontain); }
int FileEditor::stretchcontain() { return reshape(*this, ::stretchcontain); }
int FileEditor::levelout() { return reshape(*this, ::levelout); }
int FileEditor::removemode() { return reshape(*this, ::removemode); }
