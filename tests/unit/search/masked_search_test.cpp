// The wildcard hex search against a brute-force masked scan of a plain copy,
// for block sizes 1, 7 and 2048, both directions; and the pattern text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "search/engines/masked_search.h"
#include "search_fixture.h"

namespace {

// Direction is carried by SEARCH_FORWARD alone: with the bit set hits are expected in ascending
// order, and without it in descending order. The two masks differ in nothing else.
const uint32_t forwardMasked = SEARCH_FORWARD | SEARCH_CASE | SEARCH_WILDCARD;
const uint32_t backwardMasked = SEARCH_CASE | SEARCH_WILDCARD;

// An encoded pattern: L bytes, then L masks.
Bytes encoded(const std::string& hex) {
    // The buffer starts with more room than the test patterns need and is then cut to the length
    // the parser returns. Refused text returns 0, so it comes out as an empty vector.
    Bytes out(1100);
    out.resize(size_t(parsemaskedhex(hex.c_str(), int32_t(hex.size()), out.data(), int32_t(out.size()))));
    return out;
}

// Both sides are masked before they are compared, so a byte with mask 0x00 matches anything and
// one with 0xF0 compares the high nibble only. The bound is written as s + L because a subtraction
// would wrap around for a pattern longer than the data. An empty pattern would match at every
// offset, so callers must rule it out.
Offsets maskedbruteforce(const Bytes& bytes, const Bytes& pattern) {
    Offsets out;
    const size_t L = pattern.size() / 2;
    for (size_t s = 0; s + L <= bytes.size(); ++s) {
        bool equal = true;
        for (size_t i = 0; i < L && equal; ++i)
            equal = (bytes[s + i] & pattern[L + i]) == (pattern[i] & pattern[L + i]);
        if (equal) out.push_back(int64_t(s));
    }
    return out;
}

// The string is built from a range, not from a C string, because encoded patterns hold zero bytes
// wherever a wildcard stands.
Offsets maskedhits(FileStore& mem, uint32_t flags, int64_t start, const Bytes& pattern) {
    return allhits(mem, flags, start, std::string(pattern.begin(), pattern.end()));
}

TEST(MaskedPattern, HexTextWithWildcards) {
    struct Case {
        const char* text;
        Bytes expected;  // bytes then masks; empty when refused
    } cases[] = {
        {"4D 5A", {0x4D, 0x5A, 0xFF, 0xFF}},
        {"4d??5a", {0x4D, 0x00, 0x5A, 0xFF, 0x00, 0xFF}},
        {"7? ?f", {0x70, 0x0F, 0xF0, 0x0F}},
        {"??", {0x00, 0x00}},
        {"", {}},
        {"4", {}},
        {"4 D", {}},
        {"4G", {}},
        {"*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encoded(c.text), c.expected);
    }
    Bytes small(4);
    // Three bytes need six places, three values and three masks, and only four are offered.
    EXPECT_EQ(parsemaskedhex("11 22 33", 8, small.data(), 4), 0) << "longer than the room";
    const Bytes p = encoded("4d ?a 5? ??");
    EXPECT_EQ(formatmaskedhex(p.data(), int32_t(p.size())), "4D ?A 5? ??");
}

// Random bytes from eight values that share nibbles, so that masked hits,
// overlapping hits and near misses are all frequent.
Bytes randombytes(size_t n, unsigned seed) {
    const unsigned char values[] = {0x41, 0x42, 0x51, 0x52, 0x4F, 0xF4, 0x00, 0xFF};
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = values[rng() % 8];
    return b;
}

TEST(MaskedSearch, AllHitsMatchBruteForceForEveryBlockSizeAndDirection) {
    const char* patterns[] = {"41", "4?", "?1", "??", "41 ?? 42", "?? 41", "41 ??", "4? ?2 5?",
                              "?? ?? ??", "41 42 51 52 4F", "F? ?F ?? 00 ?? FF 4? ?1 ?? 52"};
    for (unsigned seed : {1u, 2u}) {
        const Bytes bytes = randombytes(4500, seed);
        for (int block : {1, 7, 2048}) {
            SearchFile f(bytes, block);
            for (const char* hex : patterns) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " block " + std::to_string(block) +
                             " pattern " + hex);
                const Bytes p = encoded(hex);
                // A refused pattern would be empty, and the brute force would then report every
                // offset.
                ASSERT_FALSE(p.empty());
                Offsets expected = maskedbruteforce(bytes, p);
                EXPECT_EQ(maskedhits(*f.mem, forwardMasked, 0, p), expected);
                // The backward search starts at the last byte, where a longer pattern has no room,
                // and must still deliver the same offsets from the highest down.
                std::reverse(expected.begin(), expected.end());
                EXPECT_EQ(maskedhits(*f.mem, backwardMasked, int64_t(bytes.size()) - 1, p), expected);
            }
        }
    }
}

TEST(MaskedSearch, StartsInsideAndPastTheFile) {
    const Bytes bytes = randombytes(300, 5);
    SearchFile f(bytes, 7);
    const Bytes p = encoded("4? ?2");
    const Offsets all = maskedbruteforce(bytes, p);
    // With at least four hits, the middle one has neighbours on both sides, so both chains below
    // go beyond their first hit.
    ASSERT_GT(all.size(), 3u);
    // Forward from a hit finds that hit first; backward from one too.
    const int64_t middle = all[all.size() / 2];
    Offsets fromMiddle(std::find(all.begin(), all.end(), middle), all.end());
    EXPECT_EQ(maskedhits(*f.mem, forwardMasked, middle, p), fromMiddle);
    Offsets downFromMiddle(all.begin(), std::find(all.begin(), all.end(), middle) + 1);
    std::reverse(downFromMiddle.begin(), downFromMiddle.end());
    EXPECT_EQ(maskedhits(*f.mem, backwardMasked, middle, p), downFromMiddle);
    EXPECT_TRUE(maskedhits(*f.mem, forwardMasked, 300, p).empty());
    EXPECT_TRUE(maskedhits(*f.mem, backwardMasked, -1, p).empty());
    // A pattern longer than the file has no window.
    EXPECT_TRUE(maskedhits(*f.mem, forwardMasked, 0, Bytes(602, 0)).empty());
}

TEST(MaskedSearch, SeesChangedBlocks) {
    Bytes bytes(5000, 0x11);
    SearchFile f(bytes, 512);
    const unsigned char needle[] = {0xCA, 0xFE, 0xBA, 0xBE};
    // With blocks of 512, offset 100 lies inside the first block, while 1022 and 3070 put two
    // bytes on either side of the boundaries at 1024 and 3072.
    for (int64_t at : {100, 1022, 3070}) {
        ASSERT_EQ(f.mem->putmem(at, 4, needle), 4);
        std::copy(needle, needle + 4, bytes.begin() + at);
    }
    const Bytes p = encoded("CA ?? B? BE");
    EXPECT_EQ(maskedhits(*f.mem, forwardMasked, 0, p), (Offsets{100, 1022, 3070}));
    EXPECT_EQ(maskedhits(*f.mem, backwardMasked, 4999, p), (Offsets{3070, 1022, 100}));
}

}  // namespace
