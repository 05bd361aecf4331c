#include "store/read_ahead.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Where a window of windowbytes that serves the block at start begins. It
// also keeps the block behind the one asked for: a search continued from a
// hit reads the hit's block again, and a scan that steps back by one must
// not refill the window each time.
int64_t windowstart(bool forward, int64_t start, int64_t blocksize, int64_t windowbytes) {
    if (forward)
        return std::max<int64_t>(0, start - blocksize);
    return std::max<int64_t>(0, start + 2 * blocksize - windowbytes);
}

// Windows are used from a page boundary: the system's copy out of the page
// cache into a buffer that sits just past a page boundary (as a fresh large
// allocation does) measured six times slower on some processors.
constexpr uintptr_t pagebytes = 4096;
unsigned char* pagealigned(unsigned char* p) {
    return reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(p) + pagebytes - 1) &
                                            ~(pagebytes - 1));
}

} // namespace

bool ReadAhead::serve(Stream& s, int64_t block, int64_t start, int64_t length, void* dst) {
    if (s.filled <= 0 || start < s.start || start + length > s.start + s.filled)
        return false;
    std::memcpy(dst, pagealigned(s.window.get()) + (start - s.start), size_t(length));
    s.last = block;
    s.used = ++tick;
    return true;
}

bool ReadAhead::fetch(platform::Handle h, int64_t block, int64_t blocksize, int64_t length,
                      int64_t datasize, int sectorsize, void* dst) {
    std::lock_guard<std::mutex> guard(lock);
    int64_t start = block * blocksize;
    for (Stream& s : streams) {
        bool neighbour = block >= s.last - 1 && block <= s.last + 1;
        if (neighbour && serve(s, block, start, length, dst))
            return true;
    }
    for (Stream& s : streams) {
        if (block != s.last + 1 && block != s.last - 1)
            continue;
        // The stream walked off its window: fill the next one in its direction.
        if (!s.window) {
            s.windowbytes = std::max<int64_t>(1, windowtarget / blocksize) * blocksize;
            s.window.reset(new unsigned char[size_t(s.windowbytes) + pagebytes]);
        }
        int64_t wstart = windowstart(block > s.last, start, blocksize, s.windowbytes);
        int64_t want = std::min(s.windowbytes, datasize - wstart);
        if (sectorsize > 1)
            want = std::min(s.windowbytes, (want + sectorsize - 1) / sectorsize * sectorsize);
        int64_t got = platform::readAt(h, wstart, want, pagealigned(s.window.get()));
        s.start = wstart;
        s.filled = got > 0 ? got : 0;
        if (serve(s, block, start, length, dst))
            return true;
        s.last = block;
        s.filled = 0;
        return false;
    }
    // A block out of every stream: it may begin a new one, in the stream used
    // least recently.
    Stream& victim = streams[0].used <= streams[1].used ? streams[0] : streams[1];
    victim.last = block;
    victim.filled = 0;
    victim.used = ++tick;
    return false;
}

void ReadAhead::invalidate() {
    std::lock_guard<std::mutex> guard(lock);
    for (Stream& s : streams) {
        s.last = -2;
        s.filled = 0;
    }
}
