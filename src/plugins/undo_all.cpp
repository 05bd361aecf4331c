// Undo or redo everything there is, in one procedure.
#include "editor/file_editor.h"

namespace {

// Calls step while more can be done and each call moves the ring on; the
// number of calls that changed something. Stopping before the call that
// would fail spares the user its bell.
int repeatwhile(FileEditor& e, int (FileEditor::*step)(), bool (*more)(const UndoRing&)) {
    int done = 0;
    while (more(e.undos)) {
        const int before = e.undos.current;
        if ((e.*step)() < 0 || e.undos.current == before)
            break;
        done++;
    }
    return done;
}

bool canundo(const UndoRing& u) { return u.current >= u.oldest; }
bool canredo(const UndoRing& u) { return u.current < u.top && u.current + 1 >= u.oldest; }

} // namespace

int FileEditor::undoall() {
    const int n = repeatwhile(*this, &FileEditor::undo, canundo);
    screenvalid = false;
    messagef("Undone %d changes", n);
    return 0;
}

int FileEditor::redoall() {
    const int n = repeatwhile(*this, &FileEditor::redo, canredo);
    screenvalid = false;
    messagef("Redone %d changes", n);
    return 0;
}
