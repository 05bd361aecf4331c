// Read-only mode: an editor that refuses every change of its data and every
// save, for looking at disks and files that must stay as they are. Each
// procedure that changes data asks refusechange first, so the user hears
// the bell and reads why before any dialog opens; the writing primitives
// check the flag too, so a path that forgot to ask still changes nothing.
#include "editor/file_editor.h"

bool FileEditor::refusechange() {
    if (!readonly)
        return false;
    bell();
    message("Read only: changes are refused");
    return true;
}

int FileEditor::togglereadonly() {
    // Typed changes still in the screen copy belong to the file before the
    // mode changes.
    flushscreen();
    readonly = !readonly;
    message(readonly ? "Read only: changes are refused" : "Changes allowed");
    return 0;
}
