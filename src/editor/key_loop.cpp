// The editor's key loop: read a key, offer it to the active column as data,
// otherwise look it up in the binding tree and run the bound procedure.
#include "editor/key_loop.h"

#include "core/bindings.h"
#include "core/signal_state.h"
#include "core/keys.h"
#include "core/procedure_lists.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/signal_actions.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

void takeUpPendingSignal() {
    if (int sig = takePendingSignal())
        actOnSignal(sig);
}

// Runs the start procedures once (only the first editor ever does) and the
// open procedures for this editor.
void runActivationLists(FileEditor* editor) {
    if (startProcedures) {
        auto list = std::move(startProcedures);
        runList(*list, editor);
    }
    if (openProcedures)
        runList(*openProcedures, editor);
}

void rejectKey() {
    screen().bell();
    discardTypeahead();
}

} // namespace

ProcedurePtr FileEditor::lookupkey(int key, const char** unbuilt) {
    KeyTrie& tree = bindingTree();
    KeyTrie::Value found = tree.feed(key);
    while (found == KeyTrie::prefix) {
        const int next = readKey(win.get());
        if (next == keySignalled) {
            // The rest of the sequence will not come now.
            tree.resetCursor();
            return nullptr;
        }
        found = tree.feed(next);
    }
    if (unbuilt)
        *unbuilt = unbuiltProcedureName(found);
    return boundProcedure(found);
}

int FileEditor::reportnotbuilt(const char* name) {
    bell();
    messagef("%s is not built yet", name);
    return -1;
}

int FileEditor::runprocedure(ProcedurePtr p) {
    lastProcedure = p;
    return (this->*p)();
}

int FileEditor::run() {
    refreshview();
    if (switchProcedures)
        runList(*switchProcedures, this);
    if (firstactivation == 1) {
        firstactivation = 2;
        // The messages of the start procedures and what follows them up to
        // the first key go out as one update after the page.
        screen().holdUpdates();
        runActivationLists(this);
        // After the start procedures, so that its answer stays on the line.
        if (currentEditor() == this)
            offerrecovery();
        startplayback();
    }
    int result = 0;
    // A start or open procedure may already have made another editor
    // current: this one then reads no key.
    while (currentEditor() == this) {
        takeUpPendingSignal();
        noticehitlist();
        refreshview();
        recordposition();
        int key = readEditorKey(win.get());
        if (!commandmode && offerdatakey(key)) {
            do
                key = readEditorKey(win.get());
            while (offerdatakey(key));
            recordposition();
        }
        // No key (the recorder took it, a signal is to be taken up, or the
        // overview has rows to draw):
        // nothing to look up, and the keys typed after it must not be thrown
        // away.
        if (key < 0)
            continue;
        const char* unbuilt = nullptr;
        ProcedurePtr p = lookupkey(key, &unbuilt);
        if (!p && pendingSignal.load() != 0)
            continue;
        if (!p && unbuilt) {
            result = reportnotbuilt(unbuilt);
            continue;
        }
        if (!p) {
            rejectKey();
            return -1;
        }
        result = runprocedure(p);
    }
    return result;
}

int FileEditor::step() {
    int key = readKey(win.get());
    if (key < 0 || (!commandmode && offerdatakey(key)))
        return 0;
    const char* unbuilt = nullptr;
    ProcedurePtr p = lookupkey(key, &unbuilt);
    if (!p && pendingSignal.load() != 0)
        return 0;
    if (!p && unbuilt)
        return reportnotbuilt(unbuilt);
    if (!p) {
        rejectKey();
        return -1;
    }
    int result = runprocedure(p);
    refreshview();
    takeUpPendingSignal();
    if (firstactivation == 1) {
        firstactivation = 2;
        runActivationLists(this);
        refreshview();
    }
    return result;
}

int runList(const ProcedureList& list, FileEditor* editor) {
    editor->refreshview();
    // Copy first: a procedure may add to the list it runs from.
    ProcedureList entries = list;
    for (ProcedurePtr p : entries) {
        lastProcedure = p;
        (editor->*p)();
    }
    return 0;
}
