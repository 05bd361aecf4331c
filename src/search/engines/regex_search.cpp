// Compiling expressions and the forward and backward raw expression search.
//
// Each call of the library gets one contiguous text: the two blocks of a
// pair are fetched side by side into one buffer of two blocks, so the
// library never has to join them (re_search_2 given a second text copies
// both into a fresh allocation on every call).
//
// A match may run on from its block into the next one. With blocks smaller
// than expressionspan (a small -b) the engines pair groups of consecutive
// blocks of at least that many bytes instead, so that the matches found do
// not depend on the block size; with the default size a group is one block.
//
// The library skips impossible start bytes with the fastmap one byte at a
// time. When at most four byte values can start a match, the engines find
// those starts sixteen bytes at a time themselves and ask the library only
// whether a match begins at each of them (the answer the library's own scan
// would give there); where such starts turn out dense the library scans the
// rest of the block as usual.
#include "search/engines/regex_search.h"

#include <locale.h>

#include <regex.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "search/engines/keyboard_poll.h"
#include "search/engines/search_buffer.h"
#include "search/engines/search_flags.h"
#include "search/engines/start_scan.h"
#include "store/file_store.h"

thread_local const char* regexerror = nullptr;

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

} // namespace

int findstart(FileStore& mem, const StartBytes& starts, const unsigned char* text, int64_t length,
              int64_t from, int64_t to, int64_t stop) {
    if (stop < 0) stop = length;
    re_pattern_buffer* re = mem.regbuf.get();
    const char* t = reinterpret_cast<const char*>(text);
    if (starts.scannable) {
        // A few library calls per block cost less than its byte loop; past
        // the budget the starts are dense and the library takes over.
        int budget = int(std::abs(to - from) / 64) + 8;
        int64_t at = from;
        while (at != NOTFOUND && budget-- > 0) {
            at = nextstart(starts, text, length, at, to);
            if (at == NOTFOUND) return -1;
            // Whether a match begins at: re_match where it may end anywhere.
            int len = stop == length ? re_match(re, t, regoff_t(length), regoff_t(at), nullptr)
                                     : re_search_2(re, t, regoff_t(length), nullptr, 0,
                                                   regoff_t(at), 0, nullptr, regoff_t(stop));
            if (len >= 0) return searchtext(mem, text, length, at, 0, stop); // fills regs
            if (len == -2) return -2;
            at = from <= to ? (at == to ? NOTFOUND : at + 1) : (at == to ? NOTFOUND : at - 1);
        }
        if (at == NOTFOUND) return -1;
        from = at;
    }
    return searchtext(mem, text, length, from, to - from, stop);
}

namespace {

// Blocks per group: the fewest whole blocks that hold expressionspan bytes.
int64_t groupblocks(const FileStore& mem) {
    int64_t B = mem.blocksize;
    return std::max<int64_t>(1, (expressionspan + B - 1) / B);
}

// Fetches group g (blocks g * G ... g * G + G - 1) into dst and returns the
// bytes it holds: up to the first block that is short or cannot be read,
// which ends the data as the end of the file would. Negative when its first
// block cannot be read.
int64_t fetchgroup(FileStore& mem, int64_t g, int64_t G, unsigned char* dst) {
    const int64_t B = mem.blocksize;
    int64_t total = 0;
    for (int64_t i = 0; i < G; ++i) {
        int64_t n = mem.getblock(g * G + i, dst + total);
        if (n < 1) return i == 0 ? n : total;
        total += n;
        if (n < B) break;
    }
    return total;
}

} // namespace

namespace {

// Expressions match bytes, whatever the terminal's character set: they are
// compiled in the C locale (the compiled form keeps that choice, so the
// searches run byte by byte too), while the program runs in the user's
// locale so that the terminal shows wide characters.
class ByteLocale {
  public:
    ByteLocale() : c(newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0))) {
        if (c) old = uselocale(c);
    }
    ~ByteLocale() {
        if (c) {
            uselocale(old);
            freelocale(c);
        }
    }
    ByteLocale(const ByteLocale&) = delete;
    ByteLocale& operator=(const ByteLocale&) = delete;

  private:
    locale_t c;
    locale_t old = LC_GLOBAL_LOCALE;
};

}  // namespace

bool compileexpression(FileStore& mem, const unsigned char* text, int32_t length,
                       bool casesensitive) {
    const ByteLocale bytes;
    if (!mem.regbuf) mem.regbuf.reset(new re_pattern_buffer{});
    if (!mem.regs) mem.regs.reset(new re_registers{});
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
    re_compile_fastmap(mem.regbuf.get());
    return true;
}

bool expressionready(const FileStore& mem) {
    return mem.regbuf && mem.regbuf->buffer;
}

EngineResult forwardexpression(FileStore& mem) {
    if (!expressionready(mem) || mem.searchpos < 0) return notfound();
    const int64_t G = groupblocks(mem), E = G * mem.blocksize;
    int64_t k = mem.searchpos / E, r = mem.searchpos % E;
    SearchBuffer buf(size_t(2 * E));
    int64_t n = fetchgroup(mem, k, G, buf.data());
    if (n < 1 || r >= n) return notfound();
    const StartBytes starts = startbytes(*mem.regbuf, mem.searchdata.get(), mem.searchlen);
    KeyboardPoll poll(mem, k * G, pollForwardRegex, true);
    for (;; ++k, r = 0) {
        int64_t m = n == E ? fetchgroup(mem, k + 1, G, buf.data() + E) : 0;
        int64_t length = n - r + std::max<int64_t>(m, 0);
        int h = findstart(mem, starts, buf.data() + r, length, 0, n - r - 1);
        if (h >= 0) {
            int64_t hit = k * E + r + h;
            mem.searchpos = hit + 1;
            return hitat(hit);
        }
        PollResult how = poll.afterblock(k * G + G - 1);
        if (how != PollResult::go) return {NOTFOUND, how};
        if (m < 1 || h == -2) return notfound();
        std::memcpy(buf.data(), buf.data() + E, size_t(m));
        n = m;
    }
}

EngineResult backwardexpression(FileStore& mem) {
    if (!expressionready(mem)) return notfound();
    const int64_t G = groupblocks(mem), E = G * mem.blocksize;
    const int64_t P = std::min(mem.searchpos, mem.filesize - 1);
    if (P < 0) return notfound();
    SearchBuffer buf(size_t(2 * E));
    // The first pair is the one whose boundary lies nearest to P.
    int64_t h = (P + E / 2) / E;
    int64_t p = h >= 1 ? fetchgroup(mem, h - 1, G, buf.data()) : 0;
    if (p < 0 || (h >= 1 && p == 0)) return notfound();
    int64_t q = h >= 1 && p < E ? 0 : fetchgroup(mem, h, G, buf.data() + p);
    int64_t base = h >= 1 ? (h - 1) * E : 0;                // file offset of buf[0]
    int64_t c = P - base + 1;                               // bytes up to and including P
    if (c > p + std::max<int64_t>(q, 0)) return notfound(); // the data ended before P
    // A match starting at or before P may run on one group past P (for the
    // pair at the start of the file too, where no earlier group exists).
    const StartBytes starts = startbytes(*mem.regbuf, mem.searchdata.get(), mem.searchlen);
    int found = q >= 1 ? findstart(mem, starts, buf.data(), p + q, c - 1, 0, std::min(c + E, p + q))
                       : findstart(mem, starts, buf.data(), p, c - 1, 0);
    if (found >= 0) {
        mem.searchpos = base + found - 1;
        return hitat(base + found);
    }
    if (h - 1 <= 0 || found == -2) return notfound();
    KeyboardPoll poll(mem, (h - 1) * G, pollBackwardRegex, false);
    int64_t upper = p; // bytes of group w + 1, kept after group w
    for (int64_t w = h - 2; w >= 0; --w) {
        std::memmove(buf.data() + E, buf.data(), size_t(upper));
        if (fetchgroup(mem, w, G, buf.data()) != E) return notfound();
        found = findstart(mem, starts, buf.data(), E + upper, E - 1, 0);
        if (found >= 0) {
            mem.searchpos = w * E + found - 1;
            return hitat(w * E + found);
        }
        PollResult how = poll.afterblock(w * G);
        if (how != PollResult::go) return {NOTFOUND, how};
        if (found == -2) return notfound();
        upper = E;
    }
    return notfound();
}
