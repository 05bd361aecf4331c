// Two parts of an editor's view on their own: the offsets column, whose
// width follows the file's size in its base, and the cursor history.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/offset_column.h"
#include "editor/position_history.h"

namespace {

std::string formatted(const OffsetColumn& c, int64_t offset) {
    char out[32];
    c.format(offset, out, sizeof out);
    return out;
}

TEST(OffsetColumn, WidthFollowsTheFileSizeInTheBase) {
    struct {
        int base;
        int64_t filesize;
        int width;
        const char* at255;
    } const cases[] = {
        {10, 100, 5, "00255"},           // room for 30,000 offsets past the end
        {16, 100, 4, "00ff"},
        {8, 100, 5, "00377"},
        {10, 100000000, 9, "000000255"},
        {0, 100, 5, "00255"},            // hidden, but kept as decimal
        // The margin past the end must not overflow near the 64-bit maximum.
        {10, INT64_MAX, 19, "0000000000000000255"},
        {16, INT64_MAX, 16, "00000000000000ff"},
        {8, INT64_MAX, 22, "0000000000000000000377"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " " + std::to_string(c.filesize));
        OffsetColumn col;
        col.setbase(c.base, c.filesize);
        EXPECT_EQ(col.offsetwidth, c.width);
        EXPECT_EQ(formatted(col, 255), c.at255);
        EXPECT_EQ(col.columns(), c.base ? c.width + 1 : 0);
    }
}

TEST(OffsetColumn, ChangesAreReportedForALayout) {
    OffsetColumn col;
    EXPECT_FALSE(col.setbase(10, 100)) << "the default already";
    EXPECT_TRUE(col.setbase(16, 100));
    EXPECT_FALSE(col.fitfilesize(200));
    EXPECT_TRUE(col.fitfilesize(int64_t(1) << 40));
    EXPECT_EQ(col.offsetbase, 16) << "the base stays";
    EXPECT_FALSE(OffsetColumn::validbase(2));
}

TEST(PositionHistory, WalksBackAndForthOverTheLastPlaces) {
    PositionHistory h;
    int64_t place = -1;
    EXPECT_FALSE(h.back(place));
    for (int64_t p : {10, 10, 20, 30})  // a place repeated counts once
        h.record(p);
    ASSERT_TRUE(h.back(place));
    EXPECT_EQ(place, 20);
    ASSERT_TRUE(h.back(place));
    EXPECT_EQ(place, 10);
    ASSERT_TRUE(h.forward(place));
    EXPECT_EQ(place, 20);
    h.record(99);  // the places ahead are forgotten
    EXPECT_FALSE(h.forward(place));
    for (int64_t p = 1000; p < 1000 + 2 * PositionHistory::historySize; ++p)
        h.record(p);
    int steps = 0;
    while (h.back(place))
        ++steps;
    EXPECT_EQ(steps, PositionHistory::historySize - 1);
    EXPECT_EQ(place, 1000 + PositionHistory::historySize) << "the oldest of the last 50";
}

}  // namespace
