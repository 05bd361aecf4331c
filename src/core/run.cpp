// The editor's key loop: read a key, offer it to the active column as data,
// otherwise look it up in the binding tree and run the bound procedure.
#include <curses.h>

#include "core/bindings.h"
#include "core/editor_list.h"
#include "core/interrupt_hold.h"
#include "core/keys.h"
#include "core/procedure_lists.h"
#include "core/settings.h"
#include "core/signals.h"
#include "editor/file_editor.h"

namespace {

void takeUpPendingSignal() {
    if (pendingSignal) {
        int sig = pendingSignal.exchange(0);
        handleSignal(sig);
    }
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
    beep();
    flushinp();
}

} // namespace

ProcedurePtr FileEditor::lookupkey(int key) {
    KeyTrie::Value found = bindingTree().feed(key);
    while (found == KeyTrie::prefix)
        found = bindingTree().feed(readKey(win));
    return boundProcedure(found);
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
        runActivationLists(this);
        startplayback();
    }
    int result = 0;
    // A start or open procedure may already have made another editor
    // current: this one then reads no key.
    while (currentEditor() == this) {
        takeUpPendingSignal();
        refreshview();
        recordposition();
        int key = readKey(win);
        if (!commandmode && offerdatakey(key)) {
            do
                key = readKey(win);
            while (offerdatakey(key));
            recordposition();
        }
        // No key (the recorder took it, or nothing could be read): nothing
        // to look up, and the keys typed after it must not be thrown away.
        if (key < 0)
            continue;
        ProcedurePtr p = lookupkey(key);
        if (!p) {
            rejectKey();
            return -1;
        }
        result = runprocedure(p);
    }
    return result;
}

int FileEditor::step() {
    int key = readKey(win);
    if (key < 0 || (!commandmode && offerdatakey(key)))
        return 0;
    ProcedurePtr p = lookupkey(key);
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
