// The undo and redo procedures walk the ring. Applying a record saves what it
// replaces into the same slot, so the slot then holds what the opposite walk
// needs: undoing turns a record into its redo, and redoing back again.
#include <utility>

#include "core/interrupt_hold.h"
#include "editor/file_editor.h"

int FileEditor::applyundorecord(int index, UndoRecord& taken, int64_t& target) {
    const int64_t p = taken.position;
    if (taken.length < 0) {
        // The file was lengthened from p: keep the bytes beyond p, cut them.
        fillundoslot(index, p, mem.filesize - p);
        mem.truncateto(p);
        updateoffsetwidth();
        target = p - 1;
        return 1;
    }
    const int64_t k = taken.length;
    const int64_t f = mem.filesize;
    if (p + k <= f) {
        fillundoslot(index, p, k);
    } else if (p == f) {
        // The bytes were cut off by a truncation: lengthen the file again.
        mem.extendto(p + k);
        updateoffsetwidth();
        UndoRecord& r = undoslot(index);
        r.position = p;
        r.length = -1;
    } else {
        message("Skipped undo truncate: pos!=mem.filesize");
        return 0;
    }
    mem.putmem(p, k, taken.data.data());
    target = p;
    return static_cast<int>(k);
}

void FileEditor::finishundo(int64_t target) {
    if (target >= 0 && target < mem.filesize)
        moveto(target);
    ++modified;
    if (!needlayout)
        loadscreen();
    screenvalid = false;
}

int FileEditor::undo() {
    for (;;) {
        if (undocur < undooldest) {
            bell();
            return -1;
        }
        const int index = undocur;
        UndoRecord taken = std::exchange(undoslot(index), UndoRecord{});
        --undocur;
        if (taken.length == 0)
            continue;
        InterruptHold hold;
        flushscreen();
        const int cur = undocur, top = undotop;
        int64_t target = -1;
        const int result = applyundorecord(index, taken, target);
        undocur = cur;
        undotop = top;
        if (result == 0)
            continue;
        finishundo(target);
        return result;
    }
}

int FileEditor::redo() {
    for (;;) {
        if (undocur >= undotop) {
            bell();
            return -1;
        }
        const int index = undocur + 1;
        if (index < undooldest)
            return 0;
        UndoRecord taken = std::exchange(undoslot(index), UndoRecord{});
        if (taken.length == 0) {
            ++undocur;
            continue;
        }
        InterruptHold hold;
        flushscreen();
        int64_t target = -1;
        const int result = applyundorecord(index, taken, target);
        undocur = index;
        if (result == 0)
            continue;
        finishundo(target);
        return 0;
    }
}
