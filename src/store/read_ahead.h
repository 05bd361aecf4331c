// Read-ahead for block scans. The search engines read an unchanged file block
// after block, ascending or descending; one system call per block would cost
// more than the copy. A ReadAhead keeps two streams (say the user's search
// and the background hit list), each with a window of 256 KiB filled by one
// aligned positioned read in the stream's direction. The window is small
// enough to stay in the processor's cache, so copying blocks out of it costs
// less than the system calls it saves (larger windows measured slower). A window serves only
// the stream that is walking through it (the same or a neighbouring block of
// its last one), so data is never kept for later random reads, and a file
// that another process shortened just yields a short window, never a fault
// (which is why this reads with pread and does not map the file).
// Thread-safe: its own mutex guards the streams.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "store/platform.h"

class ReadAhead {
  public:
    static constexpr int64_t windowtarget = 1 << 18; // bytes per window, rounded to blocks

    // Copies length bytes of block (which starts at start) into dst when the
    // block continues a stream, filling the stream's window from h first if
    // needed; datasize bounds the window and sectorsize aligns its length.
    // Returns false when the caller must read the block itself.
    bool fetch(platform::Handle h, int64_t block, int64_t blocksize, int64_t length,
               int64_t datasize, int sectorsize, void* dst);
    // Forgets every window (the file was written or the handle changed).
    void invalidate();

  private:
    struct Stream {
        int64_t last = -2;            // last block served or seen; -2 none
        int64_t start = 0;            // file offset of window[0]
        int64_t filled = 0;           // valid bytes in window
        uint64_t used = 0;            // tick of last use, for replacement
        std::unique_ptr<unsigned char[]> window; // windowbytes from its first page boundary, made on first fill
        int64_t windowbytes = 0;
    };
    bool serve(Stream& s, int64_t block, int64_t start, int64_t length, void* dst);

    std::mutex lock;
    Stream streams[2];
    uint64_t tick = 0;
};
