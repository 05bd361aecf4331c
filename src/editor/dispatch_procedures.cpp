// The procedures that belong to the dispatch itself.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/bindings.h"
#include "editor/editor_list.h"
#include "core/keys.h"
#include "core/procedure_lists.h"
#include "editor/file_editor.h"
#include "editor/key_loop.h"
#include "ui/keyboard.h"

int FileEditor::nop() { return 0; }

int FileEditor::tocommand() {
    commandmode = true;
    return 0;
}

int FileEditor::fromcommand() {
    commandmode = false;
    return 0;
}

int FileEditor::switchcommand() {
    commandmode = !commandmode;
    return 0;
}

int FileEditor::switchmessage() {
    nomessageline = !nomessageline;
    // The message line takes a row from the data, so the rows must be divided again.
    needlayout = true;
    return 0;
}

int FileEditor::executeinitproc() {
    // Without a list this call only creates an empty one and runs nothing; a later call runs what
    // the list then holds.
    if (!openProcedures)
        openProcedures = std::make_unique<ProcedureList>();
    else
        runList(*openProcedures, this);
    return 0;
}

int FileEditor::opendynlib() {
    screen().bell();
    message("zubshould be compiled without NODL defined");
    return -1;
}

int FileEditor::announcehelp() {
    message("Press F1 in menu and dialogs to get help");
    return 0;
}

int FileEditor::emptyfile() { return newUntitled() ? 0 : -1; }

namespace {

void refuseKeys() {
    screen().bell();
    // Keys already typed after the refused one would otherwise run as commands of their own.
    discardTypeahead();
}

} // namespace

// Escape, a pause, then a key: acts as Alt and that key, for terminals that
// cannot send Alt.
int FileEditor::altatkey() {
    showText("Alt-");
    int c = readKey(win.get());
    if (c == keySignalled)
        return -1;
    char shown[16];
    // Only printable ASCII is echoed: x (120) shows as Alt-x, Enter (13) as Alt-?.
    snprintf(shown, sizeof shown, "Alt-%c", c > 31 && c < 127 ? c : '?');
    showText(shown);
    KeyTrie& tree = bindingTree();
    tree.resetCursor();
    // Alt bindings are stored as Escape (27) followed by the key. If 27 is no prefix, no such
    // binding exists and the key is refused.
    if (tree.feed(27) != KeyTrie::prefix) {
        tree.resetCursor();
        refuseKeys();
        return -1;
    }
    KeyTrie::Value found = tree.feed(c);
    // The tree keeps its position between feeds, so it is reset before a procedure runs or the
    // next lookup would start midway.
    tree.resetCursor();
    ProcedurePtr p = boundProcedure(found);
    // Tested before the null check, so that a binding to an unbuilt procedure is reported by name
    // instead of just ringing.
    if (const char* unbuilt = unbuiltProcedureName(found))
        return reportnotbuilt(unbuilt);
    if (!p) {
        refuseKeys();
        return -1;
    }
    return runprocedure(p);
}
