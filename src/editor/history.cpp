// The cursor history: a ring of the last 50 places the cursor rested on
// before a key was read, walked by prevpos and nextpos.
#include "editor/file_editor.h"

void FileEditor::recordposition() {
    const int64_t here = screenstart + cursoroffset;
    if (here == history[historyidx % historySize])
        return;
    historyidx += 1;
    historynewest = historyidx;
    history[historyidx % historySize] = here;
}

int FileEditor::prevpos() {
    if (historyidx <= 0 || historyidx <= historynewest - (historySize - 1)) {
        bell();
        return -1;
    }
    historyidx -= 1;
    return movetoaligned(history[historyidx % historySize]);
}

int FileEditor::nextpos() {
    if (historyidx >= historynewest) {
        bell();
        return -1;
    }
    historyidx += 1;
    return movetoaligned(history[historyidx % historySize]);
}
