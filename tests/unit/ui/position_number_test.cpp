// Numbers typed into the position dialog.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/position_number.h"

// Parses text in a given base and formats a value back, checking both directions through tables.
// Base 0 lets the prefix decide when reading, so "017" gives 15, but writes decimal.
TEST(PositionNumber, ReadsInTheChosenBaseOrByPrefix) {
    struct Case {
        const char* text;
        int base;
        bool digits;
        // Parsing stops at the first character invalid in the base, so "19" in octal gives 1.
        // Values too large clamp to INT64_MAX, and a leading sign is rejected.
        int64_t value;
    } cases[] = {
        {"17", 0, true, 17},         {"017", 0, true, 15},     {"0x1f", 0, true, 31},
        {"0X1F", 0, true, 31},       {"0", 0, true, 0},        {"0x", 0, true, 0},
        {"ff", 16, true, 255},       {"0xff", 16, true, 255},  {"777", 8, true, 511},
        {"19", 8, true, 1},          {"12abc", 10, true, 12},  {"  42", 10, true, 42},
        {"9223372036854775807", 10, true, INT64_MAX},
        {"9223372036854775808", 10, true, INT64_MAX},
        {"ffffffffffffffffffff", 16, true, INT64_MAX},
        {"", 0, false, -1},          {"8", 8, false, -1},      {"-5", 10, false, -1},
        {"+5", 10, false, -1},       {"g", 16, false, -1},     {"x1", 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " base " + std::to_string(c.base));
        // Rows without digits expect -1 back, which proves that a failed read leaves the output
        // untouched.
        int64_t v = -1;
        EXPECT_EQ(readPositionNumber(c.text, c.base, &v), c.digits);
        EXPECT_EQ(v, c.value);
    }
}

TEST(PositionNumber, WritesInEachBase) {
    char out[32];
    const std::pair<int, const char*> cases[] = {{16, "ff"}, {10, "255"}, {8, "377"}, {0, "255"}};
    for (auto [base, text] : cases) {
        writePositionNumber(out, sizeof out, 255, base);
        EXPECT_STREQ(out, text);
    }
}
