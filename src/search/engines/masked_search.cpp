// The masked byte search (masked_search.h).
#include "search/engines/masked_search.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "search/engines/block_scan.h"
#include "search/engines/search_flags.h"
#include "search/engines/window_scan.h"
#include "store/file_store.h"

#ifdef ZUB_WINDOW_SCAN
#include <emmintrin.h>
#endif

namespace {

// Turns wildcard hex text into byte and mask arrays and scans for them in either direction.
// parsemaskedhex encodes the text, storemaskedpattern splits the encoding into the store's two
// arrays, and both searches view those arrays through a Masked and hand maskedwindows to the block
// walk as its window test. Storing has to come first: without a mask in the store a search ends as
// not found, and equal relies on the bytes having been masked there.
int hexdigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The pattern of one scan: L bytes, their masks, and the two positions whose
// bytes are tested first (the first and the last byte that must match
// wholly, else partly; none when every bit is free).
struct Masked {
    // Borrowed from the store, so the pattern must not be replaced while a scan holds this view.
    const unsigned char* bytes;
    const unsigned char* mask;
    int32_t L;
    int32_t head = -1, tail = -1;

    Masked(const FileStore& mem) : bytes(mem.searchdata.get()), mask(mem.searchmask.get()), L(mem.searchlen) {
        for (int32_t i = 0; i < L; ++i)
            if (mask[i] == 0xFF) {
                if (head < 0) head = i;
                tail = i;
            }
        // Runs only when no byte must match wholly: masks 00 F0 0F give head 1 and tail 2. Both
        // stay -1 when every mask is zero.
        for (int32_t i = 0; i < L && head < 0; ++i)
            if (mask[i]) head = i;
        for (int32_t i = L - 1; i >= 0 && tail < 0; --i)
            if (mask[i]) tail = i;
    }

    // Only the text is masked here; a pattern bit set outside its mask would make every window
    // fail.
    bool equal(const unsigned char* text) const {
        for (int32_t i = 0; i < L; ++i)
            if ((text[i] & mask[i]) != bytes[i]) return false;
        return true;
    }
    // Whether the window at text can match: its two tested bytes do.
    bool anchored(const unsigned char* text) const {
        return (text[head] & mask[head]) == bytes[head] && (text[tail] & mask[tail]) == bytes[tail];
    }
};

#ifdef ZUB_WINDOW_SCAN
// Sixteen text bytes, masked, compared with one pattern byte.
struct MaskedProbe {
    __m128i want, keep;
    MaskedProbe(unsigned char b, unsigned char m) : want(_mm_set1_epi8(char(b))), keep(_mm_set1_epi8(char(m))) {}
    __m128i test(const unsigned char* p) const {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_cmpeq_epi8(_mm_and_si128(v, keep), want);
    }
};
#endif

// Tests windows from from up to last (forward) or down to last (backward).
bool maskedwindows(bool forward, const Masked& m, const unsigned char* text, int64_t& from, int64_t last) {
    int64_t s = from;
    const int step = forward ? 1 : -1;
    // Must precede the probes, which would otherwise index the pattern at -1.
    if (m.head < 0) {  // every window matches
        bool hit = forward ? s <= last : s >= last;
        if (!hit) from = forward ? std::max(s, last + 1) : std::min(s, last - 1);
        return hit;
    }
#ifdef ZUB_WINDOW_SCAN
    const MaskedProbe head(m.bytes[m.head], m.mask[m.head]), tail(m.bytes[m.tail], m.mask[m.tail]);
    auto candidates = [&](const unsigned char* p) {
        return unsigned(_mm_movemask_epi8(_mm_and_si128(head.test(p + m.head), tail.test(p + m.tail))));
    };
    if (forward) {
        // All sixteen windows must lie within last, which also keeps the loads inside the last
        // window's bytes. With s = 0 and last = 20, one round takes windows 0 to 15 and the loop
        // at the end takes 16 to 20.
        for (; s + 15 <= last; s += 16)
            for (unsigned c = candidates(text + s); c; c &= c - 1) {
                // The lowest set bit is the earliest window, so the first hit forwards is the one
                // reported.
                int64_t w = s + __builtin_ctz(c);
                if (m.equal(text + w)) {
                    from = w;
                    return true;
                }
            }
    } else {
        for (; s - 15 >= last; s -= 16)
            for (unsigned c = candidates(text + s - 15); c;) {
                // Backwards the highest bit comes first, being nearest to the start: for s = 40
                // the load covers windows 25 to 40 and bit 15 is window 40.
                int bit = 31 - __builtin_clz(c);
                int64_t w = s - 15 + bit;
                if (m.equal(text + w)) {
                    from = w;
                    return true;
                }
                c &= ~(1u << bit);
            }
    }
#endif
    for (; forward ? s <= last : s >= last; s += step)
        if (m.anchored(text + s) && m.equal(text + s)) {
            from = s;
            return true;
        }
    // On a miss from is left at the first window not tested, one beyond last when the range was
    // not empty.
    from = s;
    return false;
}

}  // namespace

int32_t parsemaskedhex(const char* text, int32_t n, unsigned char* out, int32_t capacity) {
    std::string bytes, masks;
    int32_t i = 0;
    for (;;) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= n || !text[i]) break;
        // A lone digit at the end has no partner, so the whole text is refused.
        if (i + 1 >= n) return 0;
        unsigned value = 0, mask = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[i + k];
            int d = hexdigit(c);
            if (c != '?' && d < 0) return 0;
            // A '?' adds a zero nibble to both numbers: "7?" gives value 70 and mask F0, so the
            // value never has bits outside its mask.
            value = value * 16 + unsigned(d < 0 ? 0 : d);
            mask = mask * 16 + (d < 0 ? 0u : 15u);
        }
        bytes += char(value);
        masks += char(mask);
        i += 2;
    }
    // Both halves count against capacity, and out is untouched on failure. "7? ff" is written as
    // 70 FF F0 FF, length 4.
    const int32_t length = int32_t(bytes.size()) * 2;
    if (length == 0 || length > capacity) return 0;
    std::memcpy(out, bytes.data(), bytes.size());
    std::memcpy(out + bytes.size(), masks.data(), masks.size());
    return length;
}

std::string formatmaskedhex(const unsigned char* encoded, int32_t length) {
    static const char digits[] = "0123456789ABCDEF";
    const int32_t L = length / 2;
    std::string text;
    for (int32_t i = 0; i < L; ++i) {
        if (i) text += ' ';
        const unsigned b = encoded[i], m = encoded[L + i];
        text += (m & 0xF0) ? digits[b >> 4] : '?';
        text += (m & 0x0F) ? digits[b & 15] : '?';
    }
    return text;
}

bool storemaskedpattern(FileStore& mem, const unsigned char* encoded, int32_t length) {
    if (length < 2 || length % 2) return false;
    const int32_t L = length / 2;
    // The old arrays are freed before encoded is read, so encoded must not point into them.
    mem.searchdata.reset(new unsigned char[size_t(L) + 1]);
    mem.searchmask.reset(new unsigned char[size_t(L)]);
    for (int32_t i = 0; i < L; ++i) {
        mem.searchmask[size_t(i)] = encoded[L + i];
        mem.searchdata[size_t(i)] = encoded[i] & encoded[L + i];
    }
    mem.searchdata[size_t(L)] = 0;
    mem.searchlen = L;
    return true;
}

std::vector<unsigned char> storedpattern(const FileStore& mem, bool masked) {
    std::vector<unsigned char> pattern;
    if (!mem.searchdata) return pattern;
    const unsigned char* bytes = mem.searchdata.get();
    pattern.assign(bytes, bytes + mem.searchlen);
    if (masked) {
        // The flag is required as well as the array, so a mask left by an earlier search is not
        // applied to a plain pattern. Plain bytes 4D 5A become 4D 5A FF FF.
        const bool hadmask = mem.searchmask && (mem.searchflags & SEARCH_WILDCARD);
        for (int32_t i = 0; i < mem.searchlen; ++i)
            pattern.push_back(hadmask ? mem.searchmask[size_t(i)] : 0xFF);
    }
    return pattern;
}

EngineResult forwardmasked(FileStore& mem) {
    if (!mem.searchmask) return notfound();
    const Masked m(mem);
    return walkforward(mem, m.L, [&](const unsigned char* text, int64_t& from, int64_t bound) {
        return maskedwindows(true, m, text, from, bound);
    });
}

EngineResult backwardmasked(FileStore& mem) {
    if (!mem.searchmask) return notfound();
    const Masked m(mem);
    // Here bound is the lowest window to test, and from moves down towards it.
    return walkbackward(mem, m.L, [&](const unsigned char* text, int64_t& from, int64_t bound) {
        return maskedwindows(false, m, text, from, bound);
    });
}
