// Every hit of a search chained with continuesearch equals what GNU grep
// reports on real files: /usr/bin/bash and a 50 MiB file with planted
// patterns, for block sizes 1, 7, 512 and 2048; backward searches find the
// same offsets in reverse order. Patterns are chosen so that no match starts
// inside another one and none holds a newline, where grep -o and a chained
// search agree by construction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "grep_oracle.h"
#include "search_fixture.h"

namespace {

struct OracleCase {
    uint32_t regex;      // 0 or SEARCH_REGEX
    std::string ours;    // the pattern as the engine takes it
    std::string matcher; // -F or -P
    std::string theirs;  // the pattern as grep takes it
};

void compare(const std::string& path, int block, const OracleCase& c, bool backward) {
    SCOPED_TRACE(path + " block " + std::to_string(block) + " pattern " + c.ours);
    Offsets want = grepOffsets(c.matcher, c.theirs, path);
    ASSERT_FALSE(want.empty());
    StoreSettings settings(block);
    FileStore mem(path.c_str());
    ASSERT_EQ(mem.errorstate, 0);
    EXPECT_EQ(allhits(mem, c.regex | SEARCH_FORWARD | SEARCH_CASE, 0, c.ours), want);
    if (backward) {
        std::reverse(want.begin(), want.end());
        EXPECT_EQ(allhits(mem, c.regex | SEARCH_CASE, mem.filesize - 1, c.ours), want);
    }
}

TEST(GrepOracle, BashBinary) {
    if (!haveGrep() || access("/usr/bin/bash", R_OK) != 0)
        GTEST_SKIP() << "needs GNU grep and /usr/bin/bash";
    const OracleCase cases[] = {
        {0, "GLIBC_", "-F", "GLIBC_"},
        {0, "ELF", "-F", "ELF"},
        {0, std::string("\x48\x89\xe5", 3), "-F", std::string("\x48\x89\xe5", 3)},
        {SEARCH_REGEX, "GLIBC_2\\.[0-9]\\+", "-P", "GLIBC_2\\.[0-9]+"},
        {SEARCH_REGEX, "[A-Z][a-z]\\+ing", "-P", "[A-Z][a-z]+ing"},
    };
    for (int block : {1, 7, 512, 2048})
        for (const OracleCase& c : cases)
            compare("/usr/bin/bash", block, c, true);
}

TEST(GrepOracle, FiftyMebibytesWithPlantedPatterns) {
    if (!haveGrep()) GTEST_SKIP() << "needs GNU grep";
    const int64_t size = 50 << 20;
    Bytes bytes(static_cast<size_t>(size));
    std::mt19937_64 rng(42);
    for (auto& x : bytes)
        x = uint8_t(rng());
    // Plant copies at random places and across the boundaries of the block
    // sizes tested, each in both forms.
    const std::string planted[] = {"zubNeedle", "ab4711cd"};
    std::vector<int64_t> at;
    for (int i = 0; i < 300; ++i)
        at.push_back(int64_t(rng() % uint64_t(size - 16)));
    for (int64_t b : {7, 512, 2048})
        for (int64_t k = 1; k < 40; ++k)
            at.push_back((1 + k * 7919 % (size / b - 2)) * b - k % 9);
    for (size_t i = 0; i < at.size(); ++i) {
        const std::string& p = planted[i % 2];
        std::memcpy(bytes.data() + at[i], p.data(), p.size());
    }
    TempDir dir;
    std::string path = dir.write("planted", bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    const OracleCase bytecase = {0, "zubNeedle", "-F", "zubNeedle"};
    const OracleCase regexcase = {SEARCH_REGEX, "ab[0-9]\\+cd", "-P", "ab[0-9]+cd"};
    for (int block : {1, 7, 512, 2048})
        compare(path, block, bytecase, true);
    for (int block : {1, 7, 512, 2048})
        compare(path, block, regexcase, true);
}

} // namespace
