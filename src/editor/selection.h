// The selection of one editor: whole items of the active column from the item
// at the anchor to the cursor's item, both included, cut at the end of the
// file. The editor draws it highlighted and copies, pastes and saves it.
#pragma once

#include <cstdint>

#include "core/types.h"

class Selection {
  public:
    // Item offset where the selection started; NOTFOUND without a selection.
    int64_t selectanchor = NOTFOUND;

    bool active() const { return selectanchor != NOTFOUND; }
    // The selection with the cursor on the item at file offset cursoritem,
    // items of itemsize bytes (at least 1), a file of filesize bytes: its
    // length in bytes, with its first offset in start; 0 (start 0) without a
    // selection, or when it lies wholly past the end of the file.
    int64_t range(int64_t cursoritem, int64_t itemsize, int64_t filesize, int64_t& start) const;
    // Whether a selection of nonzero length holds file offset.
    bool holds(int64_t offset, int64_t cursoritem, int64_t itemsize, int64_t filesize) const;
};
