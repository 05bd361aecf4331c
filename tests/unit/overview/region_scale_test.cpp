// The overview's scale: rows cover the file in order, one region each.
#include <gtest/gtest.h>

#include <cstdint>

#include "overview/region_scale.h"

TEST(RegionScale, RowsCoverTheFileInOrder) {
    struct Case {
        int64_t size;
        int rows;
        // The counts agree with a region size rounded up to whole bytes: 100 bytes over 22 rows
        // give 5 a row and 20 used rows, and 23 bytes give 2 a row and 12 rows, the last with one
        // byte.
        int used;  // rows that stand for bytes
    } const cases[] = {
        {80000, 22, 22}, {100, 22, 20}, {3, 22, 3}, {22, 22, 22}, {23, 22, 12},
        {int64_t(1) << 40, 22, 22}, {INT64_MAX - 1, 7, 7}, {0, 22, 0}, {50, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes over " + std::to_string(c.rows) + " rows");
        const RegionScale s{c.size, c.rows};
        int used = 0;
        // Carries the end of the previous region. As each begin must equal it and the last end
        // must equal the size, a gap or an overlap fails.
        int64_t next = 0;
        for (int r = 0; r < c.rows; r++) {
            if (!s.hasregion(r))
                continue;
            used++;
            EXPECT_EQ(s.begin(r), next);
            EXPECT_GT(s.end(r), s.begin(r));
            EXPECT_EQ(s.rowof(s.begin(r)), r);
            EXPECT_EQ(s.rowof(s.end(r) - 1), r);
            next = s.end(r);
        }
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(next, c.size);
        EXPECT_EQ(s.rowof(c.size), -1);
        EXPECT_EQ(s.rowof(-1), -1);
        EXPECT_FALSE(s.hasregion(c.rows));
    }
}
