// Forward and backward byte search over the blocks of a store.
//
// Both directions keep the current block and the pattern length minus one
// bytes of its neighbour side by side in one buffer, so a window that
// crosses a block boundary is compared in place like any other. This is the
// two-block ring of the design, made as large as the pattern needs: a
// pattern longer than one block (possible with a small -b) simply carries
// more than one earlier block's bytes.
#include "search/engines/byte_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "search/engines/keyboard_poll.h"
#include "search/engines/search_buffer.h"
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
    const int64_t B = mem.blocksize;
    if (L < 1) return notfound();
    const int64_t carry = L - 1; // bytes kept before the block
    int64_t s = std::max<int64_t>(mem.searchpos, 0);
    int64_t k = s / B;
    const int64_t lead = SearchBuffer::roundup(carry); // room for the carried bytes
    SearchBuffer buf(size_t(lead + B));
    unsigned char* block = buf.data() + lead; // the current block, k * B onwards
    int64_t kept = 0;                         // carried bytes before block
    const Shifts sh = forwardshifts(mem);
    KeyboardPoll poll(mem, k, pollForwardBytes, true);
    for (;; ++k) {
        int64_t n = mem.getblock(k, block);
        if (n < 1) return notfound();
        // Window starts are relative to the block; every window tested here
        // ends inside it and may begin in the carried bytes.
        int64_t from = s - k * B;
        bool hit = windows<fold>(true, block, from, n - L, sh, mem.searchdata.get(), L);
        s = k * B + from;
        if (hit) {
            mem.searchpos = s + 1;
            return hitat(s);
        }
        mem.searchpos = s;
        PollResult how = poll.afterblock(k);
        if (how != PollResult::go) return {NOTFOUND, how};
        if (n < B) return notfound();
        int64_t keep = std::min(carry, kept + n);
        std::memmove(block - keep, block + n - keep, size_t(keep));
        kept = keep;
    }
}

template <bool fold> EngineResult backwardscan(FileStore& mem) {
    const int32_t L = mem.searchlen;
    const int64_t B = mem.blocksize;
    if (L < 1) return notfound();
    int64_t s = std::min(mem.searchpos, mem.filesize - L);
    if (s < 0) return notfound();
    const int64_t carry = L - 1; // bytes of the higher blocks kept after the block
    int64_t k = (s + L - 1) / B;
    const int64_t top = k;
    SearchBuffer buf(size_t(B + carry));
    unsigned char* block = buf.data(); // the current block, k * B onwards
    int64_t kept = 0;                  // carried bytes after the block
    const Shifts sh = backwardshifts(mem);
    KeyboardPoll poll(mem, k, pollBackwardBytes, false);
    for (;; --k) {
        int64_t n = mem.getblock(k, block);
        // Below the top block every block is whole; anything else means the
        // data ended under the scan.
        if (n < 1 || (k != top && n != B)) return notfound();
        int64_t from = s - k * B;
        if (from >= 0) {
            bool hit = windows<fold>(false, block, from, 0, sh, mem.searchdata.get(), L);
            s = k * B + from;
            if (hit) {
                mem.searchpos = s - 1;
                return hitat(s);
            }
        }
        PollResult how = poll.afterblock(k);
        if (how != PollResult::go) return {NOTFOUND, how};
        if (k == 0 || s < 0) return notfound();
        int64_t keep = std::min(carry, n + kept);
        std::memmove(block + B, block, size_t(keep));
        kept = keep;
    }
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
