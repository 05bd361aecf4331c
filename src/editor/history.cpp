// The cursor history (position_history.h) as the editor keeps it and the
// procedures that walk it.
#include "editor/file_editor.h"

void FileEditor::recordposition() { history.record(screenstart + cursoroffset); }

int FileEditor::prevpos() {
    int64_t place;
    if (!history.back(place)) {
        bell();
        return -1;
    }
    return movetoaligned(place);
}

int FileEditor::nextpos() {
    int64_t place;
    if (!history.forward(place)) {
        bell();
        return -1;
    }
    return movetoaligned(place);
}
