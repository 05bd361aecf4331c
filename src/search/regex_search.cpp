// Compiling expressions and the forward and backward raw expression search.
//
// Each call of the library gets one contiguous text: the two blocks of a
// pair are fetched side by side into one buffer of two blocks, so the
// library never has to join them (re_search_2 given a second text copies
// both into a fresh allocation on every call).
#include "search/regex_search.h"

#include <regex.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "search/keyboard_poll.h"
#include "search/search_flags.h"
#include "store/file_store.h"

const char* regexerror = nullptr;

namespace {

// The identity except that a-z map onto A-Z.
char* foldingtable() {
    char* t = static_cast<char*>(std::malloc(256));
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    return t;
}

// Empties the register arrays (the library allocates them anew).
void clearregisters(re_registers* regs) {
    std::free(regs->start);
    std::free(regs->end);
    *regs = re_registers{};
}

// Searches text[0, length) for a match starting at start + j (j running over
// range, negative backwards) that ends at or before stop.
int searchtext(FileStore& mem, const unsigned char* text, int64_t length, int64_t start,
               int64_t range, int64_t stop) {
    return re_search_2(mem.regbuf.get(), reinterpret_cast<const char*>(text), regoff_t(length),
                       nullptr, 0, regoff_t(start), regoff_t(range), mem.regs.get(),
                       regoff_t(stop));
}

}  // namespace

bool compileexpression(FileStore& mem, const unsigned char* text, int32_t length,
                       bool casesensitive) {
    if (!mem.regbuf)
        mem.regbuf.reset(new re_pattern_buffer{});
    if (!mem.regs)
        mem.regs.reset(new re_registers{});
    // regfree releases the old compiled form, fastmap and translate table.
    regfree(mem.regbuf.get());
    *mem.regbuf = re_pattern_buffer{};
    clearregisters(mem.regs.get());
    mem.regbuf->fastmap = static_cast<char*>(std::malloc(256));
    mem.regbuf->translate =
        casesensitive ? nullptr : reinterpret_cast<unsigned char*>(foldingtable());
    re_set_syntax(searchsyntax);
    const char* error =
        re_compile_pattern(reinterpret_cast<const char*>(text), size_t(length), mem.regbuf.get());
    if (error) {
        regexerror = error;
        return false;
    }
    return true;
}

bool expressionready(const FileStore& mem) { return mem.regbuf && mem.regbuf->buffer; }

EngineResult forwardexpression(FileStore& mem) {
    if (!expressionready(mem) || mem.searchpos < 0)
        return notfound();
    const int64_t B = mem.blocksize;
    int64_t k = mem.searchpos / B, r = mem.searchpos % B;
    std::vector<unsigned char> buf(size_t(2 * B));
    int64_t n = mem.getblock(k, buf.data());
    if (n < 1 || r >= n)
        return notfound();
    KeyboardPoll poll(mem, k, pollForwardRegex, true);
    for (;; ++k, r = 0) {
        int64_t m = n == B ? mem.getblock(k + 1, buf.data() + B) : 0;
        int64_t length = n - r + std::max<int64_t>(m, 0);
        int h = searchtext(mem, buf.data() + r, length, 0, n - r - 1, length);
        if (h >= 0) {
            int64_t hit = k * B + r + h;
            mem.searchpos = hit + 1;
            return hitat(hit);
        }
        PollResult how = poll.afterblock(k);
        if (how != PollResult::go)
            return {NOTFOUND, how};
        if (m < 1 || h == -2)
            return notfound();
        std::memcpy(buf.data(), buf.data() + B, size_t(m));
        n = m;
    }
}

EngineResult backwardexpression(FileStore& mem) {
    if (!expressionready(mem))
        return notfound();
    const int64_t B = mem.blocksize;
    const int64_t P = std::min(mem.searchpos, mem.filesize - 1);
    if (P < 0)
        return notfound();
    std::vector<unsigned char> buf(size_t(2 * B));
    // The first pair is the one whose boundary lies nearest to P.
    int64_t h = (P + B / 2) / B;
    int64_t p = h >= 1 ? mem.getblock(h - 1, buf.data()) : 0;
    if (p < 0 || (h >= 1 && p == 0))
        return notfound();
    int64_t q = h >= 1 && p < B ? 0 : mem.getblock(h, buf.data() + p);
    int64_t base = h >= 1 ? (h - 1) * B : 0;  // file offset of buf[0]
    int64_t c = P - base + 1;                 // bytes up to and including P
    int found = q >= 1 ? searchtext(mem, buf.data(), p + q, c - 1, 1 - c, std::min(p + c, p + q))
                       : searchtext(mem, buf.data(), p, c - 1, 1 - c, p);
    if (found >= 0) {
        mem.searchpos = base + found - 1;
        return hitat(base + found);
    }
    if (h - 1 <= 0 || found == -2)
        return notfound();
    KeyboardPoll poll(mem, h - 1, pollBackwardRegex, false);
    int64_t upper = p;  // bytes of block w + 1, kept after block w
    for (int64_t w = h - 2; w >= 0; --w) {
        std::memmove(buf.data() + B, buf.data(), size_t(upper));
        if (mem.getblock(w, buf.data()) != B)
            return notfound();
        found = searchtext(mem, buf.data(), B + upper, B - 1, 1 - B, B + upper);
        if (found >= 0) {
            mem.searchpos = w * B + found - 1;
            return hitat(w * B + found);
        }
        PollResult how = poll.afterblock(w);
        if (how != PollResult::go)
            return {NOTFOUND, how};
        if (found == -2)
            return notfound();
        upper = B;
    }
    return notfound();
}
