// The block walk of the byte search engines, shared by the exact, the
// case-folding and the masked (wildcard) searches: they differ only in how
// the windows of one block are tested.
//
// Both directions keep the current block and the pattern length minus one
// bytes of its neighbour side by side in one buffer, so a window that
// crosses a block boundary is tested in place like any other. This is the
// two-block ring of the design, made as large as the pattern needs: a
// pattern longer than one block (possible with a small -b) simply carries
// more than one earlier block's bytes.
//
// A Windows callable tests the windows of one block:
//   bool windows(const unsigned char* text, int64_t& from, int64_t bound)
// with window starts relative to text (negative ones begin in the carried
// bytes), from from towards bound (both included; up for a forward walk,
// down for a backward one). It returns whether a window matches, with from
// at that window, or at the start after bound when none does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "search/engines/engine_result.h"
#include "search/engines/keyboard_poll.h"
#include "search/engines/search_buffer.h"
#include "store/file_store.h"

// Walks the blocks from mem.searchpos to the end for windows of L bytes. A
// hit sets searchpos to hit + 1; otherwise searchpos shows how far the scan
// got after each block.
template <class Windows>
EngineResult walkforward(FileStore& mem, int32_t L, Windows windows) {
    const int64_t B = mem.blocksize;
    if (L < 1) return notfound();
    const int64_t carry = L - 1; // bytes kept before the block
    int64_t s = std::max<int64_t>(mem.searchpos, 0);
    int64_t k = s / B;
    const int64_t lead = SearchBuffer::roundup(carry); // room for the carried bytes
    SearchBuffer buf(size_t(lead + B));
    unsigned char* block = buf.data() + lead; // the current block, k * B onwards
    int64_t kept = 0;                         // carried bytes before block
    KeyboardPoll poll(mem, k, pollForwardBytes, true);
    for (;; ++k) {
        int64_t n = mem.getblock(k, block);
        if (n < 1) return notfound();
        // Every window tested here ends inside the block and may begin in
        // the carried bytes.
        int64_t from = s - k * B;
        bool hit = windows(static_cast<const unsigned char*>(block), from, n - L);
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

// Walks the blocks from min(mem.searchpos, filesize - L) down to the start.
// A hit sets searchpos to hit - 1; searchpos is not moved while scanning.
template <class Windows>
EngineResult walkbackward(FileStore& mem, int32_t L, Windows windows) {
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
    KeyboardPoll poll(mem, k, pollBackwardBytes, false);
    for (;; --k) {
        int64_t n = mem.getblock(k, block);
        // Below the top block every block is whole; anything else means the
        // data ended under the scan.
        if (n < 1 || (k != top && n != B)) return notfound();
        int64_t from = s - k * B;
        if (from >= 0) {
            bool hit = windows(static_cast<const unsigned char*>(block), from, int64_t(0));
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
