// The undo ring: MAXUNDO records of the bytes changes replaced, addressed
// modulo MAXUNDO by the indices undooldest <= undocur + 1, undocur <= undotop.
// Contiguous changes share one record, whose buffer grows in place.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editor/file_editor.h"

namespace {
constexpr int64_t maxrecord = INT32_MAX;  // bytes one record can hold
}

FileEditor::UndoRecord& FileEditor::openundorecord(int64_t position) {
    renumberundo();
    ++undocur;
    if (undocur > undooldest + MAXUNDO - 1)
        ++undooldest;
    UndoRecord& r = undoslot(undocur);
    r.data.clear();
    r.data.shrink_to_fit();
    r.position = position;
    r.length = 0;
    return r;
}

// The indices only grow while changes are made; lowering all of them by the
// same multiple of MAXUNDO addresses the same slots.
void FileEditor::renumberundo() {
    if (undooldest < 1000 * MAXUNDO)
        return;
    const int shift = (undooldest / MAXUNDO) * MAXUNDO;
    undooldest -= shift;
    undocur -= shift;
    undotop -= shift;
}

void FileEditor::dropredo() {
    for (int i = undotop; i > undocur && i >= 0; --i) {
        UndoRecord& r = undoslot(i);
        r.data.clear();
        r.data.shrink_to_fit();
        r.length = 0;
    }
    undotop = undocur;
}

int FileEditor::saveundo(int64_t n, const unsigned char* old, int64_t count) {
    const int64_t size = mem.filesize;
    if (n < 0 || count <= 0 || n >= size)
        return -1;
    count = std::min(count, size - n);
    if (count > maxrecord)
        return -1;
    dropredo();
    UndoRecord* r = undocur >= undooldest ? &undoslot(undocur) : nullptr;
    if (!r || r->length <= 0 || n != r->position + r->length || r->length + count > maxrecord)
        r = &openundorecord(n);
    r->data.insert(r->data.end(), old, old + count);
    r->length += static_cast<int32_t>(count);
    undotop = undocur;
    return 0;
}

int FileEditor::saveundofrommem(int64_t n, int64_t count) {
    if (n < 0 || count <= 0 || n >= mem.filesize)
        return -1;
    count = std::min(count, mem.filesize - n);
    if (count > maxrecord)
        return -1;
    std::vector<unsigned char> old(static_cast<size_t>(count));
    if (mem.getmem(n, count, old.data()) != count)
        return -1;
    return saveundo(n, old.data(), count);
}

bool FileEditor::fillundoslot(int index, int64_t n, int64_t count) {
    if (count <= 0 || count > maxrecord)
        return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    if (mem.getmem(n, count, bytes.data()) != count)
        return false;
    UndoRecord& r = undoslot(index);
    r.position = n;
    r.data = std::move(bytes);
    r.length = static_cast<int32_t>(count);
    return true;
}

int FileEditor::saveundoblock(int64_t n, int64_t count) {
    if (n < 0 || count <= 0 || n >= mem.filesize)
        return -1;
    count = std::min(count, mem.filesize - n);
    if (count > maxrecord)
        return -1;
    openundorecord(n);
    if (undotop < undocur)
        undotop = undocur;
    if (!fillundoslot(undocur, n, count)) {
        // Nothing readable to keep: the slot stays empty and undo skips it.
        return -1;
    }
    return 0;
}

void FileEditor::saveextend(int64_t oldsize) {
    dropredo();
    UndoRecord& r = openundorecord(oldsize);
    r.length = -1;
    undotop = undocur;
}
