// Forward and backward byte search over the blocks of a store (the walk
// over the blocks is block_scan.h's).
#include "search/engines/byte_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "search/engines/block_scan.h"
#include "search/engines/window_scan.h"
#include "store/file_store.h"

#ifdef ZUB_WINDOW_SCAN
bool useskiploop = false;
#else
bool useskiploop = true;
#endif

namespace {

// The shifts of one scan, derived from mem.skiptable: shift[x] is how far
// the window moves when its decisive byte is x, and 0 where the whole window
// must be compared.
struct Shifts {
    uint32_t shift[256];
};

Shifts forwardshifts(const FileStore& mem) {
    Shifts s;
    const int32_t L = mem.searchlen;
    for (int x = 0; x < 256; ++x) {
        int32_t t = mem.skiptable[x];
        s.shift[x] = t == 0 ? uint32_t(L) : uint32_t(L - t);
    }
    return s;
}

Shifts backwardshifts(const FileStore& mem) {
    Shifts s;
    const int32_t L = mem.searchlen;
    for (int x = 0; x < 256; ++x) {
        int32_t t = mem.skiptable[x];
        s.shift[x] = t < 0 ? uint32_t(L) : uint32_t(t);
    }
    return s;
}

// Tests windows starting at text[s] for s = from, ... while s <= last (s may
// be negative: bytes carried before the block). Returns whether a window is
// equal; from ends at that window, or where the scan stopped.
template <bool fold>
bool skipforward(const unsigned char* text, int64_t& from, int64_t last, const Shifts& sh,
                 const unsigned char* pattern, int32_t L) {
    int64_t s = from;
    const unsigned char* end = text + L - 1; // end[s]: the window's last byte
    while (s <= last) {
        uint32_t d = sh.shift[end[s]];
        if (d != 0) {
            s += d;
            continue;
        }
        if (windowequal<fold>(text + s, pattern, L)) {
            from = s;
            return true;
        }
        ++s;
    }
    from = s;
    return false;
}

// Tests windows starting at text[s] for s = from, ... while s >= first.
template <bool fold>
bool skipbackward(const unsigned char* text, int64_t& from, int64_t first, const Shifts& sh,
                  const unsigned char* pattern, int32_t L) {
    int64_t s = from;
    while (s >= first) {
        uint32_t d = sh.shift[text[s]];
        if (d != 0) {
            s -= d;
            continue;
        }
        if (windowequal<fold>(text + s, pattern, L)) {
            from = s;
            return true;
        }
        --s;
    }
    from = s;
    return false;
}

// The windows of one block, from from towards bound: the vector scan where
// there is one, else the skip loop.
template <bool fold>
bool windows(bool forward, const unsigned char* text, int64_t& from, int64_t bound,
             const Shifts& sh, const unsigned char* pattern, int32_t L) {
#ifdef ZUB_WINDOW_SCAN
    if (!useskiploop)
        return forward ? scanforward<fold>(text, from, bound, pattern, L)
                       : scanbackward<fold>(text, from, bound, pattern, L);
#endif
    return forward ? skipforward<fold>(text, from, bound, sh, pattern, L)
                   : skipbackward<fold>(text, from, bound, sh, pattern, L);
}

template <bool fold> EngineResult forwardscan(FileStore& mem) {
    const int32_t L = mem.searchlen;
    const Shifts sh = forwardshifts(mem);
    const unsigned char* pattern = mem.searchdata.get();
    return walkforward(mem, L, [&](const unsigned char* text, int64_t& from, int64_t bound) {
        return windows<fold>(true, text, from, bound, sh, pattern, L);
    });
}

template <bool fold> EngineResult backwardscan(FileStore& mem) {
    const int32_t L = mem.searchlen;
    const Shifts sh = backwardshifts(mem);
    const unsigned char* pattern = mem.searchdata.get();
    return walkbackward(mem, L, [&](const unsigned char* text, int64_t& from, int64_t bound) {
        return windows<fold>(false, text, from, bound, sh, pattern, L);
    });
}

} // namespace

void buildforwardskip(FileStore& mem, bool fold) {
    std::fill(std::begin(mem.skiptable), std::end(mem.skiptable), 0);
    for (int32_t i = 1; i <= mem.searchlen; ++i) {
        unsigned char c = mem.searchdata[size_t(i - 1)];
        mem.skiptable[c] = i;
        if (fold && c >= 'a' && c <= 'z') mem.skiptable[c - ('a' - 'A')] = i;
    }
}

void buildbackwardskip(FileStore& mem, bool fold) {
    std::fill(std::begin(mem.skiptable), std::end(mem.skiptable), -1);
    for (int32_t i = mem.searchlen - 1; i >= 0; --i) {
        unsigned char c = mem.searchdata[size_t(i)];
        mem.skiptable[c] = i;
        if (fold && c >= 'a' && c <= 'z') mem.skiptable[c - ('a' - 'A')] = i;
    }
}

EngineResult forwardbytes(FileStore& mem, bool fold) {
    return fold ? forwardscan<true>(mem) : forwardscan<false>(mem);
}

EngineResult backwardbytes(FileStore& mem, bool fold) {
    return fold ? backwardscan<true>(mem) : backwardscan<false>(mem);
}
