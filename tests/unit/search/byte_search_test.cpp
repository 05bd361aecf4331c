// The byte search engines against a brute-force scan of a plain copy, for
// block sizes from 1 to the default, both directions and both case modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "search/engines/store_search.h"
#include "search/engines/byte_search.h"
#include "search_fixture.h"

namespace {

// Backward and folding have no flags of their own: they are the absence of SEARCH_FORWARD and
// SEARCH_CASE, which is why backwardFold is 0.
const uint32_t forwardExact = SEARCH_FORWARD | SEARCH_CASE;
const uint32_t backwardExact = SEARCH_CASE;
const uint32_t forwardFold = SEARCH_FORWARD;
const uint32_t backwardFold = 0;

// Takes a copy, so the ascending list stays usable for the forward checks while backward searches
// are compared with the descending one.
Offsets reversed(Offsets v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// Bytes from a small alphabet of both cases and high bytes, so that hits,
// overlapping hits and near misses are frequent.
Bytes randombytes(size_t n, unsigned seed) {
    // 0xe1 and 0xc1 differ by 0x20, just as a and A do, so folding that flips this bit without
    // checking for a letter would report false hits. The modulus 6 leaves out the string's closing
    // null.
    const char alphabet[] = "abAB\xe1\xc1";
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b)
        x = uint8_t(alphabet[rng() % 6]);
    return b;
}

// Runs a test body with the vector scan and with the skip loop.
struct BothScans {
    // useskiploop is shared by the whole program, so it is set before each pass and put back to
    // false at the end. Otherwise later tests would go on with the skip loop.
    template <class F> static void run(F body) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(skip ? "skip loop" : "vector scan");
            useskiploop = skip;
            body();
        }
        useskiploop = false;
    }
};

TEST(ByteSearch, AllHitsMatchBruteForceForEveryBlockSizeAndMode) {
    BothScans::run([] {
        const Bytes bytes = randombytes(3000, 7);
        // The last pattern is cut from the data at offset 100, so even at 20 bytes it has at least
        // one hit.
        const std::string patterns[] = {"a",
                                        "ab",
                                        "aBa",
                                        "abab",
                                        "aAbB\xe1",
                                        std::string(9, 'a'),
                                        std::string(bytes.begin() + 100, bytes.begin() + 120)};
        // Blocks of 1, 3 and 7 bytes make the longer patterns span several blocks, while 2048
        // leaves most windows inside one.
        for (int block : {1, 3, 7, 512, 2048}) {
            SearchFile f(bytes, block);
            for (const std::string& p : patterns) {
                SCOPED_TRACE("block " + std::to_string(block) + " pattern length " +
                             std::to_string(p.size()));
                Offsets exact = bruteforce(bytes, p, false), fold = bruteforce(bytes, p, true);
                EXPECT_EQ(allhits(*f.mem, forwardExact, 0, p), exact);
                EXPECT_EQ(allhits(*f.mem, forwardFold, 0, p), fold);
                // A backward search starts at the last byte and reports hits in descending order,
                // hence the reversed list.
                EXPECT_EQ(allhits(*f.mem, backwardExact, int64_t(bytes.size()) - 1, p),
                          reversed(exact));
                EXPECT_EQ(allhits(*f.mem, backwardFold, int64_t(bytes.size()) - 1, p),
                          reversed(fold));
            }
        }
    });
}

TEST(ByteSearch, StartOffsetsInsideTheFile) {
    const Bytes bytes = randombytes(500, 11);
    const std::string p = "aba";
    const Offsets all = bruteforce(bytes, p, false);
    for (int block : {1, 7, 64}) {
        SearchFile f(bytes, block);
        // With 3 pattern bytes in 500, offset 497 is the last at which a hit can start. 498 and
        // 499 lie in the file but leave no room for one, and 500 and 10000 lie past it. 63 to 65
        // surround a block boundary.
        for (int64_t start : {0, 1, 63, 64, 65, 250, 497, 498, 499, 500, 10000}) {
            SCOPED_TRACE("block " + std::to_string(block) + " start " + std::to_string(start));
            Offsets fwd, bwd;
            for (int64_t h : all)
                (h >= start ? fwd : bwd).push_back(h);
            // A hit exactly at start belongs to both directions, but the loop above gave it to fwd
            // alone. Appending it keeps bwd ascending, since the hits already there are smaller,
            // and reversing then puts it first.
            for (int64_t h : all)
                if (h == start) bwd.push_back(h);
            EXPECT_EQ(allhits(*f.mem, forwardExact, start, p), fwd);
            // Backward from P finds a hit that starts exactly at P first.
            EXPECT_EQ(allhits(*f.mem, backwardExact, start, p), reversed(bwd));
        }
    }
}

TEST(ByteSearch, EdgeCases) {
    BothScans::run([] {
        struct Case {
            const char* what;
            std::string bytes;
            uint32_t flags;
            int64_t start;
            std::string pattern;
            Offsets hits;
        };
        // Kept apart from the literals in the table so that it can be doubled: the bytes are e1 c1
        // e1 c1, and a search for e1 must hit 0 and 2 but not the c1 at 1 and 3.
        const std::string high = "\xe1\xc1";
        const Case cases[] = {
            {"overlapping hits", "aaa", forwardExact, 0, "aa", {0, 1}},
            {"overlapping backward", "aaa", backwardExact, 2, "aa", {1, 0}},
            {"start on a hit", "xxabxab", forwardExact, 2, "ab", {2, 5}},
            {"backward start inside the last window", "abcab", backwardExact, 4, "ab", {3, 0}},
            {"backward start past the end", "abcab", backwardExact, 99, "ab", {3, 0}},
            {"pattern longer than the file", "ab", forwardExact, 0, "abc", {}},
            {"pattern longer than the file backward", "ab", backwardExact, 1, "abc", {}},
            {"folding finds every case", "ab AB aB Ab xb", forwardFold, 0, "Ab", {0, 3, 6, 9}},
            {"folding backward", "ab AB aB Ab xb", backwardFold, 13, "Ab", {9, 6, 3, 0}},
            {"high bytes never fold", high + high, forwardFold, 0, "\xe1", {0, 2}},
            {"only letters fold", "@`[{", forwardFold, 0, "`", {1}},
            {"exact is exact", "ab AB aB", forwardExact, 0, "aB", {6}},
            {"empty file", "", forwardExact, 0, "a", {}},
            {"empty file backward", "", backwardExact, 0, "a", {}},
            {"start beyond the end", "aaaa", forwardExact, 4, "a", {}},
            {"empty pattern", "aaaa", forwardExact, 0, "", {}},
            {"negative backward start", "aaaa", backwardExact, -1, "a", {}},
        };
        // Block size 1 splits each two-byte pattern across blocks, and 2048 holds each of these
        // files whole.
        for (int block : {1, 2, 2048})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + ", block " + std::to_string(block));
                SearchFile f(bytesOf(c.bytes), block);
                EXPECT_EQ(allhits(*f.mem, c.flags, c.start, c.pattern), c.hits);
            }
    });
}

TEST(ByteSearch, FoldingPatternLongerThan128Bytes) {
    std::string pattern;
    // Every third letter is a capital, giving AbcDef and so on, so neither the upper nor the lower
    // copy equals the pattern without folding.
    for (int i = 0; i < 300; ++i)
        pattern += char(i % 3 == 0 ? 'A' + i % 26 : 'a' + i % 26);
    std::string upper = pattern, lower = pattern;
    for (char& c : upper)
        c = char(std::toupper(c));
    for (char& c : lower)
        c = char(std::tolower(c));
    // The middle copy is a near miss: 299 letters agree and the z stands where the pattern has n.
    // A search that compares only a first part of the pattern would report it at 303.
    const std::string text = "xx" + upper + "y" + lower.substr(0, 299) + "z" + lower;
    for (int block : {7, 128, 2048}) {
        SearchFile f(bytesOf(text), block);
        // The second hit follows the xx, the upper copy, the y, the 299 letters and the z, which
        // puts it at 603.
        Offsets want = {2, int64_t(2 + 300 + 1 + 299 + 1)};
        EXPECT_EQ(allhits(*f.mem, forwardFold, 0, pattern), want) << "block " << block;
        EXPECT_EQ(allhits(*f.mem, backwardFold, int64_t(text.size()), pattern), reversed(want))
            << "block " << block;
    }
}

TEST(ByteSearch, SeesChangedBlocks) {
    Bytes bytes(10000, 'x');
    SearchFile f(bytes, 512);
    const std::string p = "needle";
    // One copy inside a block, one across the boundary of two changed blocks,
    // one across a changed and an unchanged block.
    for (int64_t at : {100, 1021, 4094}) {
        // The same bytes go into the store and into the plain copy, so the brute-force scan stays
        // a valid reference. With blocks of 512, the copy at 1021 runs across 1024 and the one at
        // 4094 across 4096.
        ASSERT_EQ(f.mem->putmem(at, 6, p.data()), 6);
        std::copy(p.begin(), p.end(), bytes.begin() + at);
    }
    EXPECT_EQ(allhits(*f.mem, forwardExact, 0, p), bruteforce(bytes, p, false));
    EXPECT_EQ(allhits(*f.mem, backwardExact, 9999, p), reversed(bruteforce(bytes, p, false)));
}

TEST(ByteSearch, FailedForwardSearchLeavesTheScanPosition) {
    SearchFile f(Bytes(5000, 'x'), 512);
    // startsearch takes no flags argument; it reads them from the store, so they must be set
    // before the call.
    f.mem->searchflags = forwardExact;
    EXPECT_EQ(startsearch(*f.mem, 0, reinterpret_cast<const unsigned char*>("ab"), 2), NOTFOUND);
    // Every window was tested; the scan stopped at or after the last one.
    EXPECT_GE(f.mem->searchpos, 4999);
    EXPECT_LE(f.mem->searchpos, 5001);
}

TEST(ByteSearch, ContinueWithoutStartFindsNothing) {
    SearchFile f(bytesOf("aaaa"), 2);
    // No startsearch has given this store a pattern, so continuing must report NOTFOUND even
    // though the file has bytes.
    EXPECT_EQ(continuesearch(*f.mem), NOTFOUND);
}

} // namespace
