// Screen checks: the notation of expect lines and <wait:...>, and whether a
// check holds on a given screen.
#include "harness/screen_check.h"

#include <gtest/gtest.h>

namespace {

// All rows are 21 cells wide. With four of them, @-1 means row 3, and both @4 and @-5 lie outside
// the screen.
const std::vector<std::string> rows = {
    "00000 41 42  AB      ",
    "                     ",
    "!bang and @at        ",
    "Found needle    00040",
};
// Row for row and cell for cell the styles of the screen above; a dot is a cell without style.
const std::vector<std::string> styles = {
    "......rr.....r.......",
    ".....................",
    ".....................",
    "rrrrrrrrrrrrrrrrrrrrr",
};

bool holds(const std::string& line) {
    std::string error;
    auto check = parseScreenCheck(line, error);
    EXPECT_TRUE(check) << line << ": " << error;
    // A line that does not parse gives false, besides the failed expectation, so the missing check
    // is not dereferenced.
    return check && check->holds(rows, styles);
}

TEST(ScreenCheck, HoldsOrNotOnAScreen) {
    // Without = a text may stand anywhere in the row; with = the whole row must match. Unstyled
    // cells at the end are ignored, so "......rr.....r" matches row 0, but "......rr" does not, as
    // cell 13 is styled too.
    struct {
        const char* line;
        bool holds;
    } cases[] = {
        {"41 42", true},
        {"41 43", false},
        {"!Find:", true},
        {"!needle", false},
        {"@3 00040", true},
        {"@-1 00040", true},
        {"@0 00040", false},
        {"@4 00040", false},  // below the screen
        {"@-5 00000", false},
        {"@1=", true},
        {"@0=00000 41 42  AB", true},
        {"@0=00000 41 42  AB   ", true},  // trailing spaces are not compared
        {"@0=00000 41 42", false},
        {"@0~......rr.....r", true},
        {"@0~......rr.....r....", true},
        {"@0~......rr", false},
        {"@1~", true},
        {"@-1~", false},
        {"@-1~rrrrrrrrrrrrrrrrrrrrr", true},
        {"@0^......rr.....r", true},  // compared with the rows given as the colours
        {"@0^......r", false},
        {"\\!bang", true},
        {"\\@at", true},  // the text "@at", wherever it is
        {"\\@ROW", false},
        {"\\\\", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(holds(c.line), c.holds);
    }
}

TEST(ScreenCheck, WritesItselfBackAndRefusesBadLines) {
    // Each kind of check must give back its exact line, including the backslash that makes a
    // leading ! or @ plain text; failure messages print checks this way.
    for (const char* line : {"plain text", "!gone", "@-1 at the bottom", "@2=whole row", "@0~..r", "@1^..1", "\\!not absent",
                             "\\@not a row"}) {
        std::string error;
        auto check = parseScreenCheck(line, error);
        ASSERT_TRUE(check) << error;
        EXPECT_EQ(check->line(), line);
    }
    struct {
        const char* line;
        const char* error;
    } bad[] = {
        {"", "empty"}, {"!", "no text"}, {"@1 ", "no text"}, {"@", "bad screen check"},
        {"@x text", "bad screen check"}, {"@2", "bad screen check"}, {"@2:text", "bad screen check"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.line);
        std::string error;
        // A refused line must leave a reason in error, which is then searched for the expected
        // part.
        EXPECT_FALSE(parseScreenCheck(c.line, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
