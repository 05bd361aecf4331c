// The recovery file (*.zubr): the unsaved changes of one editor, kept when
// the terminal hung up or a termination signal ended zub, and offered when
// the file is opened next. Little-endian; padding bytes are 0xAF.
//   0  14  start marker 0x9A 0xC4 "zub recovery"
//  14   2  padding
//  16   4  format version, 1
//  20   4  length n of the file's name
//  24   8  the file's size on disk when it was opened (or last saved)
//  32   8  its device and
//  40   8  its inode then
//  48   8  its last-write time then, seconds since 1970, and
//  56   8  nanoseconds
//  64   8  the size of the content with the changes
//  72   8  number r of runs
//  80   n  the file's name, absolute, as the editor showed it
//  80+n    r runs, each: file offset (8), length k (4), k bytes
//  end  9  end marker 0x9A 0xC4 "zub end"
// A run holds the content of a changed block: the changes with the bytes
// around them in the same block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct RecoveryRun {
    int64_t offset = 0;
    std::vector<unsigned char> bytes;
};

struct RecoveredChanges {
    std::string name;
    int64_t sizeatopen = 0;    // the file's size when the changes began
    uint64_t device = 0, inode = 0;
    int64_t seconds = 0, nanoseconds = 0;  // its last-write time then
    int64_t size = 0;          // the content's size with the changes
    std::vector<RecoveryRun> runs;  // ascending, not overlapping
};

// The bytes of a recovery file holding changes.
std::vector<unsigned char> recoveryFileBytes(const RecoveredChanges& changes);

// Reads size bytes of a recovery file into out. Returns false with why in
// error for bytes that are not one, are damaged, or hold runs that overlap,
// go backwards or reach past the content's size; out is then unspecified.
// Never reads outside the bytes given.
bool readRecoveryFile(const unsigned char* data, std::size_t size, RecoveredChanges& out,
                      std::string& error);
