// Writing the screen copy back to the file store: every operation that moves
// the screen, reads mem directly or saves calls flushscreen first.
#include "core/interrupt_hold.h"
#include "editor/file_editor.h"

void FileEditor::flushscreen() {
    if (!bufchanged)
        return;
    InterruptHold hold;
    if (screenlen > 0)
        mem.putmem(screenstart, screenlen, screenbuf.data());
    ++modified;
    bufchanged = false;
}

int64_t FileEditor::getwithflush(int64_t offset, int64_t count, void* buffer) {
    flushscreen();
    return mem.getmem(offset, count, buffer);
}
