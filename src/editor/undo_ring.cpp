#include "editor/undo_ring.h"

UndoRing::Record& UndoRing::open(int64_t position) {
    renumber();
    ++current;
    if (current > oldest + capacity - 1)
        ++oldest;
    // Indices grow one by one (an undo takes them back), so the first pass
    // round the ring makes the slots in order.
    const size_t at = static_cast<size_t>(current % capacity);
    if (at >= records.size())
        records.resize(at + 1);
    clearslot(current);
    Record& r = slot(current);
    r.position = position;
    return r;
}

// The indices only grow while changes are made; lowering all of them by the
// same multiple of capacity addresses the same slots.
void UndoRing::renumber() {
    if (oldest < 1000 * capacity)
        return;
    const int shift = (oldest / capacity) * capacity;
    oldest -= shift;
    current -= shift;
    top -= shift;
}

void UndoRing::dropredo() {
    for (int i = top; i > current && i >= 0; --i)
        if (slot(i).length > 0)
            clearslot(i);
    top = current;
}

void UndoRing::clearslot(int index) {
    Record& r = slot(index);
    r.data = ByteBuffer();
    r.ondisk = {};
    r.length = 0;
}

void UndoRing::save(int64_t n, const unsigned char* old, int64_t count) {
    dropredo();
    Record* r = current >= oldest ? &slot(current) : nullptr;
    // Bytes joining a record partly on disk come after all its stretches
    // there, so they go at the end of its copied bytes like any others.
    if (!r || r->length <= 0 || n != r->position + r->length || r->length + count > maxrecord)
        r = &open(n);
    r->data.insert(r->data.end(), old, old + count);
    r->length += static_cast<int32_t>(count);
    top = current;
}

void UndoRing::saveextend(int64_t oldsize) {
    dropredo();
    Record& r = open(oldsize);
    r.length = -1;
    top = current;
}

const UndoRing::Record* UndoRing::lastdata() const {
    if (current < oldest || slot(current).length <= 0)
        return nullptr;
    return &slot(current);
}
