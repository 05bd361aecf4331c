// UndoRing: the undo history of one editor, capacity records of what changes
// replaced, addressed modulo capacity by indices that only grow:
// oldest <= current + 1 and current <= top. Records current + 1 .. top can
// be redone. Contiguous changes share one record, whose buffer grows in
// place. The ring holds bytes and offsets only: the editor hands it the bytes
// a change replaces and applies the records it takes back (editor/undo.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/byte_buffer.h"

class UndoRing {
  public:
    // A stretch of a record whose bytes are the file's own: offsets from the
    // record's position, in bytes.
    struct DiskStretch {
        int64_t at = 0;
        int64_t count = 0;
    };
    // One slot: the bytes a change replaced, or the size a file had before it
    // was lengthened.
    struct Record {
        int64_t position = 0;  // file offset the record applies at
        // The saved bytes: all length of them, less the stretches in ondisk,
        // in order.
        ByteBuffer data;
        int32_t length = 0;    // > 0 data; -1 extension from position; 0 empty
        // The stretches of the record that no change had covered when it was
        // made, ascending and apart: the file holds those bytes, so they are
        // read back from it rather than kept here. Empty for typed changes.
        std::vector<DiskStretch> ondisk;
    };
    static constexpr int capacity = 5000;           // records held
    static constexpr int64_t maxrecord = INT32_MAX;  // bytes one record can hold

    // Records count bytes (0 < count <= maxrecord) replaced at file offset n,
    // taken from old; they join the current record when that is a data
    // record ending at n with room for them. Forgets what could be redone.
    void save(int64_t n, const unsigned char* old, int64_t count);
    // A new, empty record at current + 1 (giving up the oldest when the ring
    // is full); top is left alone. The record is returned for filling.
    Record& open(int64_t position);
    // Records that the file was lengthened from oldsize.
    void saveextend(int64_t oldsize);
    // Forgets every record that could have been redone.
    void dropredo();
    // Empties the slot at index, freeing its bytes.
    void clearslot(int index);

    // The record at index (any index from oldest to top).
    Record& slot(int index) { return records[static_cast<size_t>(index % capacity)]; }
    const Record& slot(int index) const { return records[static_cast<size_t>(index % capacity)]; }
    // The current record when it holds bytes; null otherwise.
    const Record* lastdata() const;

    int current = -1;  // last done record; undo takes it (undocur)
    int top = -1;      // last record that can be redone (undotop)
    int oldest = 0;    // oldest record still held; undo stops below it (undooldest)

  private:
    // Keeps the indices small after very long sessions.
    void renumber();
    // Room for capacity records from the start, so that slots never move,
    // but made one by one as open() first reaches them: the pages of slots
    // never used are never touched.
    std::vector<Record> records = [] {
        std::vector<Record> v;
        v.reserve(capacity);
        return v;
    }();
};
