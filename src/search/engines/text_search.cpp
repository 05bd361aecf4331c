// The expression search over the text of a datatype.
//
// The file is read in chunks of K bytes (whole items, about one block). For
// each shift i of the item grid, the items starting at chunk + i are
// converted to text, followed by the text of the next chunk at the same
// shift so that a match may run on into it; the next chunk's text is kept
// for its own turn, so every byte is converted once per shift.
#include <regex.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/signal_state.h"
#include "search/engines/editor_search.h"
#include "search/engines/item_table.h"
#include "search/engines/regex_search.h"
#include "search/engines/search_flags.h"
#include "search/engines/window_scan.h"
#include "store/file_store.h"

namespace {

// Register arrays taken aside from mem.regs, so that the registers of the
// best match so far survive the later attempts.
class HeldRegisters {
  public:
    ~HeldRegisters() { release(); }
    // Takes the arrays of regs and gives it fresh ones of the same size.
    void takefrom(re_registers& regs) {
        release();
        held = regs;
        size_t bytes = sizeof(regoff_t) * std::max<size_t>(regs.num_regs, 1);
        regs.start = static_cast<regoff_t*>(std::malloc(bytes));
        regs.end = static_cast<regoff_t*>(std::malloc(bytes));
    }
    // Puts the held arrays back into regs.
    void giveback(re_registers& regs) {
        std::free(regs.start);
        std::free(regs.end);
        regs = held;
        held = re_registers{};
    }
    void release() {
        std::free(held.start);
        std::free(held.end);
        held = re_registers{};
    }

  private:
    re_registers held{};
};

struct ChunkHit {
    int64_t offset = NOTFOUND;
    bool abandoned = false; // a signal recorded meanwhile (left for the key loop)
};

bool interactive(const FileStore& mem) {
    return mem.threadsearching.load() == 0;
}

// Whether a background search was asked to end.
bool stopped(const FileStore& mem) {
    return !interactive(mem) && mem.stopsearch.load(std::memory_order_relaxed) != 0;
}

// The first match starting in text[0, range] (ending anywhere in it).
int match(FileStore& mem, const StartBytes& starts, const char* text, int64_t length,
          int64_t range) {
    return findstart(mem, starts, reinterpret_cast<const unsigned char*>(text), length, 0, range);
}

StartBytes startsof(const FileStore& mem) {
    return startbytes(*mem.regbuf, mem.searchdata.get(), mem.searchlen);
}

// The scan from d with S shifts; see the file comment.
ChunkHit scanchunks(SearchContext& ctx, ScreenPart& part, int64_t d, int S) {
    FileStore& mem = ctx.mem;
    const int64_t a = part.filebytes, w = int64_t(part.width) + part.apart;
    const int64_t K = a * std::max<int64_t>(mem.blocksize / a, 1);
    const int64_t T = (K / a) * w; // characters of one chunk's text
    std::vector<unsigned char> raw(size_t(2 * (K + S)));
    unsigned char* cur = raw.data();
    unsigned char* next = raw.data() + K + S;
    std::vector<char> text(size_t(S) * size_t(2 * T));
    std::vector<int64_t> t1(size_t(S), 0); // text length of the current chunk per shift
    auto shifttext = [&](int i) { return text.data() + size_t(i) * size_t(2 * T); };
    // Text of whole items of bytes [i, i + K) of a chunk of n bytes.
    auto convert = [&](const unsigned char* chunk, int64_t n, int i, char* out) -> int64_t {
        int64_t bytes = std::min(K, n - i);
        return bytes >= a ? part.formatitems(chunk + i, out, int(bytes)) : 0;
    };

    int64_t cs = d;
    int64_t curlen = mem.getmem(cs, std::min(K + S, mem.filesize - cs), cur);
    if (curlen == NOTFOUND || curlen < 1) return {};
    for (int i = 0; i < S; ++i)
        t1[size_t(i)] = convert(cur, curlen, i, shifttext(i));
    HeldRegisters best;
    const StartBytes starts = startsof(mem);
    for (;;) {
        const int64_t ns = cs + K;
        int64_t nextlen =
            ns < mem.filesize ? mem.getmem(ns, std::min(K + S, mem.filesize - ns), next) : 0;
        if (nextlen == NOTFOUND) nextlen = 0; // an unreadable chunk ends the data
        ChunkHit hit;
        std::vector<int64_t> t2(size_t(S), 0);
        for (int i = 0; i < S; ++i) {
            char* t = shifttext(i);
            int64_t n1 = t1[size_t(i)];
            if (nextlen > i) t2[size_t(i)] = convert(next, nextlen, i, t + n1);
            if (n1 < 1) continue;
            int h = match(mem, starts, t, n1 + t2[size_t(i)], n1 - 1);
            if (h < 0) continue;
            int64_t offset = cs + (h / w) * a + i;
            if (offset < hit.offset) {
                hit.offset = offset;
                best.takefrom(*mem.regs);
            }
        }
        if (stopped(mem)) return {};
        if (interactive(mem) && pendingSignal.load() != 0) {
            ChunkHit given;
            given.abandoned = true;
            return given;
        }
        if (hit.offset != NOTFOUND) {
            best.giveback(*mem.regs);
            return hit;
        }
        if (ns >= mem.filesize || nextlen < 1) return {};
        cs = ns;
        std::swap(cur, next);
        curlen = nextlen;
        for (int i = 0; i < S; ++i) {
            std::memmove(shifttext(i), shifttext(i) + t1[size_t(i)], size_t(t2[size_t(i)]));
            t1[size_t(i)] = t2[size_t(i)];
        }
    }
}

// Bytes read at a time by the table scan.
constexpr int64_t tablespan = 1 << 16;

// The first item at d, d + stride, ... lying whole inside the file that the
// table matches, or NOTFOUND (also when stopped or a signal came). The
// registers are those of the match in that item's text, as the text scan
// leaves them.
int64_t scantable(SearchContext& ctx, ScreenPart& part, const ItemTable& table, int64_t d,
                  int64_t stride) {
    FileStore& mem = ctx.mem;
    const int64_t a = table.itembytes();
    // One matching value at every offset: the byte scan finds its bytes.
    unsigned char single[8];
    bool scanbytes = stride == 1 && table.onlyvalue(single);
#ifndef ZUB_WINDOW_SCAN
    scanbytes = false;
#endif
    // Slack after the bytes read: the table reads eight bytes of an item.
    std::vector<unsigned char> buffer(size_t(tablespan + a + 8));
    for (int64_t s = d; s >= 0 && s <= mem.filesize - a;) {
        const int64_t n = mem.getmem(s, std::min(tablespan + a - 1, mem.filesize - s), buffer.data());
        if (n == NOTFOUND || n < a)
            return NOTFOUND;
        const unsigned char* p = buffer.data();
        int64_t i = 0;
        if (scanbytes) {
#ifdef ZUB_WINDOW_SCAN
            if (!scanforward<false>(p, i, n - a, single, int32_t(a)))
                i = n - a + 1;
#endif
        } else if (stride == 1) {
            while (i <= n - a && !table.matches(p + i))
                ++i;
        } else {
            while (i <= n - a && !table.matches(p + i))
                i += stride;
        }
        if (i <= n - a) {
            const int64_t hit = s + i;
            std::vector<char> text(size_t(part.width) + size_t(std::max(part.apart, 0)) + 1);
            part.formatitems(p + i, text.data(), int(a));
            if (match(mem, startsof(mem), text.data(), part.width, part.width - 1) < 0)
                return NOTFOUND; // the table and the text disagree: cannot happen
            return hit;
        }
        s += i;
        if (stopped(mem) || (interactive(mem) && pendingSignal.load() != 0))
            return NOTFOUND;
    }
    return NOTFOUND;
}

int64_t alignedstart(const SearchContext& ctx) {
    const SearchState& s = ctx.state;
    return s.searchstep * (ctx.mem.searchpos / s.searchstep) + s.searchphase;
}

int64_t textsearchrun(SearchContext& ctx, ScreenPart& part) {
    FileStore& mem = ctx.mem;
    SearchState& s = ctx.state;
    // A datatype whose items show no characters has no text to search (and
    // would make the item of a match offset a division by zero).
    if (!mem.regbuf || !mem.regbuf->buffer || part.filebytes <= 0 || mem.searchpos < 0 ||
        int64_t(part.width) + part.apart <= 0)
        return NOTFOUND;
    const bool grid = mem.searchflags & SEARCH_BOUNDARIES;
    if (grid && s.searchstep <= 0) return NOTFOUND;
    if (s.itemtable && s.itemtable->itembytes() == part.filebytes) {
        const int64_t start = grid ? alignedstart(ctx) : mem.searchpos;
        const int64_t stride = grid ? s.searchstep : 1;
        if (!grid && start >= mem.filesize) return NOTFOUND;
        const int64_t hit = scantable(ctx, part, *s.itemtable, start, stride);
        if (hit != NOTFOUND) mem.searchpos = hit + stride;
        return hit;
    }
    if (grid && s.searchstep != part.filebytes)
        return textsearchaligned(ctx, alignedstart(ctx), part);
    const int S = grid ? 1 : part.filebytes;
    const int64_t d = grid ? alignedstart(ctx) : mem.searchpos;
    if (d >= mem.filesize) return NOTFOUND;
    ChunkHit hit = scanchunks(ctx, part, d, S);
    if (hit.abandoned) return NOTFOUND;
    if (hit.offset != NOTFOUND) mem.searchpos = hit.offset + (grid ? s.searchstep : 1);
    return hit.offset;
}

} // namespace

int64_t textsearch(SearchContext& ctx, ScreenPart& part) {
    // An interrupt arriving meanwhile is only recorded, and acted on between
    // chunks. The hit-list thread leaves the user's interrupts alone.
    if (!interactive(ctx.mem)) return textsearchrun(ctx, part);
    return textsearchrun(ctx, part);
}

int64_t textsearchaligned(SearchContext& ctx, int64_t start, ScreenPart& part) {
    FileStore& mem = ctx.mem;
    const int64_t step = ctx.state.searchstep;
    const int a = part.filebytes;
    if (step <= 0 || a <= 0 || part.width <= 0 || !mem.regbuf || !mem.regbuf->buffer)
        return NOTFOUND;
    std::vector<unsigned char> item(static_cast<size_t>(a));
    std::vector<char> text(size_t(part.width) + size_t(std::max(part.apart, 0)));
    const StartBytes starts = startsof(mem);
    int64_t tested = 0;
    for (; start >= 0 && start <= mem.filesize - a; start += step) {
        // A signal recorded meanwhile ends the search (the key loop takes it up).
        if ((++tested & 0xFFF) == 0 && stopped(mem)) return NOTFOUND;
        if ((++tested & 0xFFFF) == 0 && interactive(mem) && pendingSignal.load() != 0) return NOTFOUND;
        if (mem.getmem(start, a, item.data()) != a) return NOTFOUND;
        part.formatitems(item.data(), text.data(), a);
        if (match(mem, starts, text.data(), part.width, part.width - 1) >= 0) {
            mem.searchpos = start + step;
            return start;
        }
    }
    return NOTFOUND;
}
