/*
 * Feeds text to a RepeatExpander and checks that ESC [ n b becomes n more copies of the character
 * before it, while other sequences pass unchanged.
 */
#include <gtest/gtest.h>

#include "harness/repeat_expander.h"

TEST(RepeatExpander, RepeatsTheLastCharacterAndPassesTheRestThrough) {
    struct {
        std::vector<std::string> pieces;
        std::string expected;
    } cases[] = {
        {{"ab\x1b[3b"}, "abbbb"},
        {{"x\x1b[b"}, "xx"},
        {{"\xc3\xa9\x1b[2b"}, "\xc3\xa9\xc3\xa9\xc3\xa9"},
        {{"a\x1b", "[", "2", "b!"}, "aaa!"},
        {{"\x1b[?7l \x1b[?7h"}, "\x1b[?7l \x1b[?7h"},
        {{"q\x1b(B\x1b[2b"}, "q\x1b(Bqq"},
        {{"\x1b[2b"}, "\x1b[2b"},
        {{"z\x1b[1;2b"}, "z\x1b[1;2b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // One expander takes all pieces of a case, because a sequence may be split between them.
        RepeatExpander r;
        std::string out;
        for (const auto& p : c.pieces)
            out += r.feed(p);
        EXPECT_EQ(out, c.expected);
    }
}
