// Vector scans of the byte search (see window_scan.h).
#include "search/engines/window_scan.h"

#include <cstring>

#include "search/engines/byte_search.h"

#ifdef ZUB_WINDOW_SCAN
#include <emmintrin.h>

namespace {

// Compares 16 text bytes with one pattern byte c: exactly, or for a letter
// folding by setting bit 5 (which also lets a few non-letters through; the
// whole comparison then rejects them).
struct ByteProbe {
    __m128i want, bit;
    ByteProbe(unsigned char c, bool fold) {
        // Only letters get the bit: 'A' (0x41) becomes 0x61 and equals 'a'. Applied to '@' (0x40)
        // it would give 0x60, and the byte would miss its own pattern byte.
        bool letter = fold && c >= 'a' && c <= 'z';
        want = _mm_set1_epi8(char(c));
        bit = _mm_set1_epi8(letter ? 0x20 : 0);
    }
    __m128i test(const unsigned char* p) const {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_cmpeq_epi8(_mm_or_si128(v, bit), want);
    }
};

// Bit i set when the window starting at p + i has the first and last byte.
inline unsigned candidates(const ByteProbe& head, const ByteProbe& tail, const unsigned char* p,
                           int32_t L) {
    // Reads p to p + 15 and p + L - 1 to p + L + 14. The last byte read is the end of the window
    // starting at p + 15, so nothing beyond the tested windows is touched. L must be at least 1.
    return unsigned(_mm_movemask_epi8(_mm_and_si128(head.test(p), tail.test(p + L - 1))));
}

} // namespace

template <bool fold>
bool scanforward(const unsigned char* text, int64_t& from, int64_t last,
                 const unsigned char* pattern, int32_t L) {
    const ByteProbe head(pattern[0], fold), tail(pattern[L - 1], fold);
    int64_t s = from;
    // A block is taken only if all 16 starts are allowed. Candidates are tried from the lowest bit
    // up, m &= m - 1 dropping each rejected one, so the first equal window is found.
    for (; s + 15 <= last; s += 16)
        for (unsigned m = candidates(head, tail, text + s, L); m; m &= m - 1) {
            int64_t c = s + __builtin_ctz(m);
            if (windowequal<fold>(text + c, pattern, L)) {
                from = c;
                return true;
            }
        }
    // At most 15 starts remain; each is compared whole, without the probes.
    for (; s <= last; ++s)
        if (windowequal<fold>(text + s, pattern, L)) {
            from = s;
            return true;
        }
    // A failed scan ends at last + 1; if from was already beyond last, it keeps its value.
    from = s;
    return false;
}

template <bool fold>
bool scanbackward(const unsigned char* text, int64_t& from, int64_t first,
                  const unsigned char* pattern, int32_t L) {
    const ByteProbe head(pattern[0], fold), tail(pattern[L - 1], fold);
    int64_t s = from;
    // Each block covers the starts s - 15 to s, bit 15 standing for s.
    for (; s - 15 >= first; s -= 16)
        for (unsigned m = candidates(head, tail, text + s - 15, L); m;) {
            // The highest bit goes first, so the hit is the equal window nearest the starting
            // point. With s = 40 and bit 12 highest, c is 25 + 12 = 37.
            int bit = 31 - __builtin_clz(m);
            int64_t c = s - 15 + bit;
            if (windowequal<fold>(text + c, pattern, L)) {
                from = c;
                return true;
            }
            m &= ~(1u << bit);
        }
    for (; s >= first; --s)
        if (windowequal<fold>(text + s, pattern, L)) {
            from = s;
            return true;
        }
    from = s;
    return false;
}

// The template bodies are visible only here, so callers in other source files link against these
// four instantiations.
template bool scanforward<false>(const unsigned char*, int64_t&, int64_t, const unsigned char*,
                                 int32_t);
template bool scanforward<true>(const unsigned char*, int64_t&, int64_t, const unsigned char*,
                                int32_t);
template bool scanbackward<false>(const unsigned char*, int64_t&, int64_t, const unsigned char*,
                                  int32_t);
template bool scanbackward<true>(const unsigned char*, int64_t&, int64_t, const unsigned char*,
                                 int32_t);

#endif
