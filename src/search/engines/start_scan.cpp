// Start bytes of an expression and the scan for them (see start_scan.h).
#include "search/engines/start_scan.h"

#include <algorithm>
#include <cstring>

#include "core/types.h"
#include "search/engines/byte_search.h"
#include "search/engines/window_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Deliberately cautious: a prefix that is too short only costs speed, while one that some match
// lacks would make nextstart skip that match. Every doubtful case therefore shortens the prefix or
// empties it.
std::string literalprefix(const unsigned char* expr, int32_t length) {
    const unsigned char* end = expr + length;
    // An alternative (\| or a newline) anywhere: no common beginning known.
    for (const unsigned char* p = expr; p < end; ++p) {
        if (*p == '\n') return {};
        // Stepping over the escaped character keeps pairs together: in \\| the second backslash is
        // consumed as a literal, so the bar after it is not taken for an alternative.
        if (*p == '\\' && p + 1 < end && *++p == '|') return {};
    }
    std::string prefix;
    const unsigned char* p = expr;
    // Ordinary characters: everything but \ [ . * ^ $ (newline is excluded above).
    while (p < end && !std::strchr("\\[.*^$", *p) && *p != 0)
        prefix += char(*p++);
    // An operator after the literal applies to its last character.
    bool quantified =
        p < end &&
        (*p == '*' || (*p == '\\' && p + 1 < end && std::strchr("+?{", p[1]) && p[1] != 0));
    // The last character may be absent from a match: abc*d also matches abd, so the prefix is ab.
    // The same cut is made for \+, where it merely gives up one byte.
    if (quantified && !prefix.empty()) prefix.pop_back();
    return prefix;
}

StartBytes startbytes(const re_pattern_buffer& re, const unsigned char* expr, int32_t length) {
    StartBytes s;
    // Without an accurate fastmap the start bytes are unknown, and an expression that can match
    // the empty text may match at any position. The default result has scannable false.
    if (!re.fastmap || !re.fastmap_accurate || re.can_be_null) return s;
#ifdef ZUB_WINDOW_SCAN
    s.prefix = literalprefix(expr, length);
    s.fold = re.translate != nullptr;
    if (s.prefix.size() >= 2) {
        if (s.fold)
            for (char& c : s.prefix)
                c = char(foldbyte(static_cast<unsigned char>(c)));
        s.scannable = true;
        return s;
    }
    // A one-byte prefix goes through the byte list instead. It must be cleared, because nextstart
    // takes the prefix path whenever prefix is not empty.
    s.prefix.clear();
#else
    (void)expr;
    (void)length;
#endif
    // Lists untranslated text bytes, so the scan needs no translation itself. With folding, an
    // expression starting with a gives both A and a, since both translate to A; three different
    // start letters give six bytes, over the limit of four.
    for (int b = 0; b < 256; ++b) {
        unsigned char key = re.translate ? re.translate[b] : static_cast<unsigned char>(b);
        if (!re.fastmap[key]) continue;
        if (s.count == 4) return StartBytes{};
        s.bytes[s.count++] = static_cast<unsigned char>(b);
    }
    s.scannable = true;
    return s;
}

namespace {

bool isstart(const StartBytes& s, unsigned char c) {
    for (int i = 0; i < s.count; ++i)
        if (s.bytes[i] == c) return true;
    return false;
}

#if defined(__SSE2__)
// Bit i set when p[i] is a start byte.
unsigned startmask(const StartBytes& s, const __m128i* want, const unsigned char* p) {
    // The caller guarantees count >= 1, so want[0] is set. The load may be unaligned, but all 16
    // bytes must be readable.
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_cmpeq_epi8(v, want[0]);
    for (int i = 1; i < s.count; ++i)
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, want[i]));
    return unsigned(_mm_movemask_epi8(hit));
}
#endif

} // namespace

namespace {

// The first start of the literal prefix from from towards to.
int64_t nextprefix(const StartBytes& s, const unsigned char* text, int64_t length, int64_t from,
                   int64_t to) {
#ifdef ZUB_WINDOW_SCAN
    const auto* pattern = reinterpret_cast<const unsigned char*>(s.prefix.data());
    const int32_t L = int32_t(s.prefix.size());
    const int64_t lastfit = length - L; // last start where the prefix fits
    bool found;
    // The direction is settled before clamping. If clamping then carries one end past the other,
    // no window fits and the scan is not run. With length 10 and L 3, lastfit is 7; a text shorter
    // than the prefix gives a negative lastfit.
    if (from <= to) {
        to = std::min(to, lastfit);
        if (from > to) return NOTFOUND;
        found = s.fold ? scanforward<true>(text, from, to, pattern, L)
                       : scanforward<false>(text, from, to, pattern, L);
    } else {
        from = std::min(from, lastfit);
        if (from < to) return NOTFOUND;
        found = s.fold ? scanbackward<true>(text, from, to, pattern, L)
                       : scanbackward<false>(text, from, to, pattern, L);
    }
    // The scan takes from by reference and leaves it at the matching window.
    return found ? from : NOTFOUND;
#else
    (void)s, (void)text, (void)length, (void)from, (void)to;
    return NOTFOUND;
#endif
}

} // namespace

int64_t nextstart(const StartBytes& s, const unsigned char* text, int64_t length, int64_t from,
                  int64_t to) {
    if (!s.prefix.empty()) return nextprefix(s, text, length, from, to);
    // No byte can start a match, and startmask would read an unset want[0].
    if (s.count == 0) return NOTFOUND;
    int64_t p = from;
#if defined(__SSE2__)
    __m128i want[4];
    for (int i = 0; i < s.count; ++i)
        want[i] = _mm_set1_epi8(char(s.bytes[i]));
    if (from <= to) {
        // Loads stay within from..to; the lowest set bit is the earliest start.
        for (; p + 15 <= to; p += 16)
            if (unsigned m = startmask(s, want, text + p)) return p + __builtin_ctz(m);
    } else {
        // The load covers p - 15 to p, and the highest set bit is the start nearest p. With p =
        // 100, bits 3 and 9 set give 85 + 9 = 94.
        for (; p - 15 >= to; p -= 16)
            if (unsigned m = startmask(s, want, text + p - 15))
                return p - 15 + (31 - __builtin_clz(m));
    }
#endif
    // Finishes the fewer than 16 positions left over, or scans the whole range where SSE2 is not
    // available.
    if (from <= to) {
        for (; p <= to; ++p)
            if (isstart(s, text[p])) return p;
    } else {
        for (; p >= to; --p)
            if (isstart(s, text[p])) return p;
    }
    return NOTFOUND;
}
