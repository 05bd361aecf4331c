// The offsets column at the left of an editor's window: the base its offsets
// are written in (0: the column is not shown), its width in digits, wide
// enough for offsets somewhat past the end of the file, and the printf format
// that writes one.
#pragma once

#include <cstdint>

class OffsetColumn {
  public:
    int offsetbase = 10;              // 0 (none), 8, 10 or 16
    int offsetwidth = 5;              // digits of an offset
    char offsetformat[12] = "%05llu";

    // Whether b is a base the column can show (0 hides it).
    static bool validbase(int b) { return b == 0 || b == 8 || b == 10 || b == 16; }
    // Sets the valid base b and the width for a file of filesize bytes.
    // Returns true when the base or the width changed (the window must be
    // laid out again).
    bool setbase(int b, int64_t filesize);
    // The width again after the file's size changed, the base kept. True
    // when it changed.
    bool fitfilesize(int64_t filesize);
    // Window columns the offsets take, the blank after them included.
    int columns() const { return offsetbase != 0 ? offsetwidth + 1 : 0; }
    // Writes offset with the format into out (size bytes).
    void format(int64_t offset, char* out, int size) const;
};
