// The raw expression engines: hits against re_search run at every offset of
// a plain copy, blocks boundaries both ways, case folding, compile errors.
#include <gtest/gtest.h>
#include <regex.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "search/engines/store_search.h"
#include "search/engines/regex_search.h"
#include "search/engines/start_scan.h"
#include "search_fixture.h"

namespace {

const uint32_t forwardRegex = SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE;
const uint32_t backwardRegex = SEARCH_REGEX | SEARCH_CASE;

// Every offset at which the expression matches the whole plain copy, found
// by anchoring a fresh search at each offset.
Offsets everystart(const Bytes& bytes, const std::string& expr, bool fold) {
    re_pattern_buffer buf{};
    char table[256];
    for (int c = 0; c < 256; ++c)
        table[c] = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    buf.translate = fold ? reinterpret_cast<unsigned char*>(table) : nullptr;
    re_set_syntax(searchsyntax);
    EXPECT_EQ(re_compile_pattern(expr.data(), expr.size(), &buf), nullptr);
    Offsets out;
    const char* text = reinterpret_cast<const char*>(bytes.data());
    for (size_t s = 0; s < bytes.size(); ++s)
        if (re_match(&buf, text, int(bytes.size()), int(s), nullptr) >= 0)
            out.push_back(int64_t(s));
    buf.translate = nullptr;
    regfree(&buf);
    return out;
}

Bytes randombytes(size_t n, unsigned seed) {
    const char alphabet[] = "abcdAB0123";
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b)
        x = uint8_t(alphabet[rng() % 10]);
    return b;
}

TEST(RegexSearch, HitsMatchAnAnchoredScanForEveryBlockSize) {
    const Bytes bytes = randombytes(9000, 3);
    // Short matches (at most a few bytes) behave the same whatever the
    // block pairs, so every start must be found both ways.
    const std::string exprs[] = {"ab", "a[0-9]\\+c", "\\(b\\|c\\)d", "[AB]0", "ab\\{2\\}"};
    for (int block : {2, 3, 7, 512, 2048}) {
        SearchFile f(bytes, block);
        for (const std::string& e : exprs) {
            SCOPED_TRACE("block " + std::to_string(block) + " expression " + e);
            Offsets want = everystart(bytes, e, false);
            EXPECT_EQ(allhits(*f.mem, forwardRegex, 0, e), want);
            std::reverse(want.begin(), want.end());
            EXPECT_EQ(allhits(*f.mem, backwardRegex, int64_t(bytes.size()) - 1, e), want);
        }
    }
}

TEST(RegexSearch, StraddlesBlockBoundariesBothWays) {
    const std::string expr = "ab[0-9]\\+cd";
    for (int block : {1, 5, 512, 2048, 4096}) {
        // Blocks smaller than expressionspan are searched in groups; the
        // boundaries that matter are those of the groups.
        const int64_t group = block * ((expressionspan + block - 1) / block);
        const int64_t size = 3 * group + 100;
        for (int64_t edge : {group, 2 * group})
            for (int64_t at = edge - 7; at <= edge; ++at) {
                Bytes b(size_t(size), 'x');
                std::memcpy(b.data() + at, "ab12cd", 6);
                SearchFile f(b, block);
                SCOPED_TRACE("block " + std::to_string(block) + " at " + std::to_string(at));
                EXPECT_EQ(allhits(*f.mem, forwardRegex, 0, expr), Offsets{at});
                EXPECT_EQ(allhits(*f.mem, backwardRegex, size - 1, expr), Offsets{at});
                // Backward from exactly the match start, and forward from it.
                EXPECT_EQ(allhits(*f.mem, backwardRegex, at, expr), Offsets{at});
                EXPECT_EQ(allhits(*f.mem, forwardRegex, at, expr), Offsets{at});
                // The registers hold the whole match.
                f.mem->searchflags = forwardRegex;
                ASSERT_EQ(startsearch(*f.mem, 0, reinterpret_cast<const unsigned char*>(expr.data()),
                                             int32_t(expr.size())),
                          at);
                EXPECT_EQ(f.mem->regs->end[0] - f.mem->regs->start[0], 6);
            }
    }
}

TEST(RegexSearch, BackwardStartsAtTheGivenOffset) {
    SearchFile f(bytesOf("ab-ab-ab"), 2);
    // A match starting exactly at P is found, then the earlier ones.
    EXPECT_EQ(allhits(*f.mem, backwardRegex, 3, "ab"), (Offsets{3, 0}));
    EXPECT_EQ(allhits(*f.mem, backwardRegex, 2, "ab"), (Offsets{0}));
    EXPECT_EQ(allhits(*f.mem, backwardRegex, 500, "ab"), (Offsets{6, 3, 0}));
    EXPECT_EQ(allhits(*f.mem, backwardRegex, -1, "ab"), Offsets{});
}

TEST(RegexSearch, CaseFoldingOnlyOfAsciiLetters) {
    const std::string text = "xAbx aB \xe1\xc1 ab";
    SearchFile f(bytesOf(text), 3);
    EXPECT_EQ(allhits(*f.mem, SEARCH_REGEX | SEARCH_FORWARD, 0, "ab"), (Offsets{1, 5, 11}));
    EXPECT_EQ(allhits(*f.mem, SEARCH_REGEX, int64_t(text.size()), "ab"), (Offsets{11, 5, 1}));
    EXPECT_EQ(allhits(*f.mem, SEARCH_REGEX | SEARCH_FORWARD, 0, "\xe1"), (Offsets{8}));
    EXPECT_EQ(allhits(*f.mem, forwardRegex, 0, "ab"), (Offsets{11}));
}

TEST(RegexSearch, InvalidExpressionLeavesTheLibraryMessage) {
    SearchFile f(bytesOf("a(b"), 2048);
    regexerror = nullptr;
    f.mem->searchflags = forwardRegex;
    EXPECT_EQ(startsearch(*f.mem, 0, reinterpret_cast<const unsigned char*>("a\\(b"), 4), NOTFOUND);
    ASSERT_NE(regexerror, nullptr);
    EXPECT_STREQ(regexerror, "Unmatched ( or \\(");
    // Nothing compiled: continuing finds nothing and does not fault.
    EXPECT_EQ(continuesearch(*f.mem), NOTFOUND);
    // A valid expression afterwards searches normally.
    EXPECT_EQ(startsearch(*f.mem, 0, reinterpret_cast<const unsigned char*>("(b"), 2), 1);
    regexerror = nullptr;
}

TEST(RegexSearch, EmptyFileAndStartBeyondTheEnd) {
    SearchFile empty(Bytes{}, 16);
    EXPECT_EQ(allhits(*empty.mem, forwardRegex, 0, "a*"), Offsets{});
    EXPECT_EQ(allhits(*empty.mem, backwardRegex, 0, "a*"), Offsets{});
    SearchFile f(bytesOf("abcabc"), 4);
    EXPECT_EQ(allhits(*f.mem, forwardRegex, 6, "a"), Offsets{});
    EXPECT_EQ(allhits(*f.mem, forwardRegex, 5, "c"), Offsets{5});
}

TEST(RegexSearch, SeesChangedBlocks) {
    SearchFile f(Bytes(4000, 'x'), 512);
    ASSERT_EQ(f.mem->putmem(1020, 6, "ab77cd"), 6);
    ASSERT_EQ(f.mem->putmem(3000, 6, "ab88cd"), 6);
    EXPECT_EQ(allhits(*f.mem, forwardRegex, 0, "ab[0-9]\\+cd"), (Offsets{1020, 3000}));
    EXPECT_EQ(allhits(*f.mem, backwardRegex, 3999, "ab[0-9]\\+cd"), (Offsets{3000, 1020}));
}

} // namespace

namespace {

TEST(RegexSearch, LiteralPrefixOfAnExpression) {
    const struct {
        const char* expr;
        const char* prefix;
    } cases[] = {
        {"ab[0-9]\\+cd", "ab"}, {"abc", "abc"},       {"abc*", "ab"},       {"abc\\+", "ab"},
        {"abc\\?", "ab"},       {"abc\\{2\\}", "ab"}, {"ab\\.c", "ab"},     {"ab+c?", "ab+c?"},
        {"ab\\|cd", ""},        {"ab\ncd", ""},       {"x\\(a\\|b\\)", ""}, {"^ab", ""},
        {"[ab]c", ""},          {".ab", ""},          {"*ab", ""},          {"a$b", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(literalprefix(reinterpret_cast<const unsigned char*>(c.expr),
                                int32_t(std::strlen(c.expr))),
                  c.prefix)
            << c.expr;
}

} // namespace
