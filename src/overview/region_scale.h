// How the overview strip scales a file to the rows of a window: every row
// stands for the same number of bytes, ceil(filesize / rows), so the rows
// from the top cover the file in order and the last ones may be past its
// end (an empty file has no region at all).
#pragma once

#include <cstdint>

struct RegionScale {
    int64_t filesize = 0; // bytes of the file scaled
    int rows = 0;         // rows of the strip

    bool operator==(const RegionScale&) const = default;

    // Bytes per row (at least 1).
    int64_t regionbytes() const;
    // Whether row r stands for bytes of the file.
    bool hasregion(int r) const;
    // File offsets of row r's region: [begin, end), end at most filesize.
    int64_t begin(int r) const;
    int64_t end(int r) const;
    // The row whose region holds offset; -1 outside the file.
    int rowof(int64_t offset) const;
};
