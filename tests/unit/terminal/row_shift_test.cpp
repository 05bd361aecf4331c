// Which rows of an update the terminal should scroll into place: screens
// written as one letter a row, the letter's row cost 10 to send over
// anything else, a blank row ('.') free to send over a blank.
#include "terminal/row_shift.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::optional<RowShift> shiftFor(const std::string& shown, const std::string& wanted, long overhead = 5) {
    RowShiftInput in;
    in.rows = static_cast<int>(wanted.size());
    in.same = [&](int r, int s) { return wanted[r] == shown[s]; };
    // A lower-case letter is its capital with one cell changed (a cursor).
    in.over = [&](int r, int s) -> long {
        if (wanted[r] == shown[s])
            return 0;
        return std::tolower(wanted[r]) == std::tolower(shown[s]) ? 1 : 10;
    };
    in.overBlank = [&](int r) -> long { return wanted[r] == '.' ? 0 : 10; };
    in.overhead = overhead;
    return findRowShift(in);
}

TEST(RowShift, FindsTheScrollThatSavesMost) {
    struct Case {
        const char* what;
        const char* shown;
        const char* wanted;
        int top, bottom, by;  // by 0: no scroll
    } const cases[] = {
        {"a line down at the bottom", "MABCDEFGS", "MBCDEFGHS", 1, 7, 1},
        {"a line up at the top", "MABCDEFGS", "MZABCDEFS", 1, 7, -1},
        {"three lines", "ABCDEFGH", "DEFGHXYZ", 0, 7, 3},
        {"the cursor's row, changed a little, moves with the rest", "ABCDEfGH", "BCDEFgHI", 0, 7, 1},
        {"a new page: nothing in place", "ABCDEFGH", "IJKLMNOP", 0, 0, 0},
        {"nothing changed", "ABCDEFGH", "ABCDEFGH", 0, 0, 0},
        {"only the window that moved", "ABCDMWXYZN", "BCDEMWXYZN", 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RowShift> shift = shiftFor(c.shown, c.wanted);
        if (c.by == 0) {
            EXPECT_FALSE(shift.has_value());
            continue;
        }
        ASSERT_TRUE(shift.has_value());
        EXPECT_EQ(shift->top, c.top);
        EXPECT_EQ(shift->bottom, c.bottom);
        EXPECT_EQ(shift->by, c.by);
    }
}

TEST(RowShift, AScrollMustSaveMoreThanItCosts) {
    // Two rows come into place (20 saved); the row that comes in blank
    // costs what it would have cost anyway.
    EXPECT_TRUE(shiftFor("ABC", "BCX", 19).has_value());
    EXPECT_FALSE(shiftFor("ABC", "BCX", 20).has_value());
}

} // namespace
