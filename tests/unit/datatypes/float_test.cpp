// Float against the C library's own conversions of the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "datatypes/floating.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

// Copies the memory of v into a zeroed item of the given size. The copy stops at the smaller of
// the two lengths, so a 16-byte long double gives just its first 12 bytes to a 12-byte item.
template <class T>
Bytes bytesof(T v, int size) {
    Bytes b(static_cast<std::size_t>(size), 0);
    std::memcpy(b.data(), &v, std::min<std::size_t>(sizeof v, b.size()));
    return b;
}

// Builds the expected column text: right-aligned when snprintf gives less than width, cut at the
// right when it gives more.
std::string printed(const char* format, int width, auto v) {
    char text[128];
    std::snprintf(text, sizeof text, format, v);
    std::string s = text;
    return s.size() < static_cast<std::size_t>(width)
               ? std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s
               : s.substr(0, static_cast<std::size_t>(width));
}

TEST(Float, SizeTable) {
    FakeEditor e;
    Float f(&e);
    EXPECT_EQ(f.width, 13);
    EXPECT_EQ(f.filebytes, 4);
    EXPECT_EQ(f.base, 0);
    // -1 is answered with 1 instead of a refusal, so it stays out of the list of bad sizes below.
    EXPECT_EQ(f.setbytes(-1), 1);
    // Each width is the longest text its format can give. For 4 bytes that is a sign, 7 digits
    // with a point and an exponent such as e-38: 1 + 8 + 4 = 13. For 8 bytes it is 1 + 17 + 5 =
    // 23, and for the extended sizes 1 + 29 + 6 = 36.
    struct Row {
        int bytes, width;
    } rows[] = {{8, 23}, {12, 36}, {16, 36}, {4, 13}};
    for (Row r : rows) {
        EXPECT_EQ(f.setbytes(r.bytes), r.bytes);
        EXPECT_EQ(f.width, r.width);
        EXPECT_EQ(f.screenbytes(), r.bytes);
    }
    // The table ends on 4 bytes, so a refused size must leave 4 in force.
    for (int bad : {0, 1, 2, 3, 5, 10, 32, -2}) {
        EXPECT_EQ(f.setbytes(bad), -1) << bad;
        EXPECT_EQ(f.screenbytes(), 4);
    }
}

TEST(Float, TextsMatchSnprintf) {
    FakeEditor e;
    Float f(&e);
    std::mt19937_64 rng(11);
    std::vector<double> values = {0.0, -0.0, 1.0, -1.5, 3.14159265358979, 1e-40, 1e300,
                                  -2.5e-310, INFINITY, -INFINITY, 123456789.0};
    for (int k = 0; k < 200; ++k) {
        // Random bit patterns, unlike random numbers, spread over the whole exponent range. NaNs
        // are dropped because snprintf may print a sign before nan, which the item does not show.
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isnan(d)) values.push_back(d);
    }
    for (double v : values) {
        f.setbytes(4);
        // The narrowing adds edge cases: 1e300 becomes infinity and 1e-40 a subnormal float.
        float fv = static_cast<float>(v);
        if (!std::isnan(fv)) {
            EXPECT_EQ(formatbytes(&f, bytesof(fv, 4)), printed("%013.7g", 13, static_cast<double>(fv)));
        }
        f.setbytes(8);
        EXPECT_EQ(formatbytes(&f, bytesof(v, 8)), printed("%023.16lg", 23, v));
        for (int size : {12, 16}) {
            f.setbytes(size);
            // Dividing by 3 fills the mantissa bits beyond a double's 53, so the last of the 28
            // digits depend on the extended precision.
            long double lv = static_cast<long double>(v) / 3;
            EXPECT_EQ(formatbytes(&f, bytesof(lv, size)), printed("%036.28Lg", 36, lv));
        }
    }
}

TEST(Float, NanAndShortItems) {
    FakeEditor e;
    Float f(&e);
    EXPECT_EQ(formatbytes(&f, {0x00, 0x00, 0xC0, 0x7F}), std::string(10, ' ') + "nan");
    // These bytes are FF800001, a NaN with its sign bit set, and the text still has no minus.
    EXPECT_EQ(formatbytes(&f, {0x01, 0x00, 0x80, 0xFF}), std::string(10, ' ') + "nan");
    std::string out(13, '?');
    unsigned char three[3] = {0, 0, 0};
    // A short item is refused with -1, yet the text is written all the same.
    EXPECT_EQ(f.format(three, out.data(), 3), -1);
    EXPECT_EQ(out.substr(0, 5), "Error");
    f.setbytes(8);
    EXPECT_EQ(formatbytes(&f, bytesof(std::nan(""), 8)), std::string(20, ' ') + "nan");
}

TEST(Float, ParsesBackTheShownValue) {
    FakeEditor e;
    Float f(&e);
    EXPECT_EQ(parsebytes(&f, "  -2.5 ", {}), bytesof(-2.5f, 4));
    int used = 0;
    parsebytes(&f, " 1e3 7", {}, &used);
    // The leading blank and 1e3 are used; parsing stops before the second blank.
    EXPECT_EQ(used, 4);
    f.setbytes(8);
    std::mt19937_64 rng(5);
    for (int k = 0; k < 100; ++k) {
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // For infinity the difference below would be NaN, and the comparison would fail.
        if (std::isnan(d) || std::isinf(d)) continue;
        Bytes b = bytesof(d, 8);
        // 17 significant digits always come back to the same double; the
        // shown 16 come back within one unit in the last place.
        double back;
        Bytes parsed = parsebytes(&f, formatbytes(&f, b), {});
        std::memcpy(&back, parsed.data(), sizeof back);
        EXPECT_LE(std::fabs(back - d), std::fabs(d) * 1e-15) << formatbytes(&f, b);
    }
}

TEST(Float, RefusedTextsLeaveTheItem) {
    FakeEditor e;
    Float f(&e);
    Bytes start = {1, 2, 3, 4};
    for (const char* text : {"", "   ", "e", "-", "abc"})
        EXPECT_EQ(parsebytes(&f, text, start), start) << text;
    for (int c : {'0', '9', '.', '-', '+', 'e', ' '}) EXPECT_TRUE(f.acceptschar(c)) << char(c);
    // The letter n is refused although nan is a text the item can show.
    for (int c : {'E', 'x', ',', 'n'}) EXPECT_FALSE(f.acceptschar(c)) << char(c);
}

TEST(Float, ExtendedSizesKeepTheX87Layout) {
    FakeEditor e;
    Float f(&e);
    // 1.0 in the 80-bit layout: mantissa 8000000000000000, exponent 3FFF.
    Bytes one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    f.setbytes(12);
    Bytes twelve = one;
    // Junk in the two padding bytes must not change the text.
    twelve.resize(12, 0xEE);
    EXPECT_EQ(formatbytes(&f, twelve), printed("%036.28Lg", 36, 1.0L));
    Bytes parsed = parsebytes(&f, "1", Bytes(12, 0xEE));
    Bytes expect12 = one;
    expect12.resize(12, 0);
    EXPECT_EQ(parsed, expect12);  // bytes 10 and 11 cleared
    f.setbytes(16);
    parsed = parsebytes(&f, "1", Bytes(16, 0xEE));
    Bytes expect16 = one;
    expect16.resize(16, 0xEE);
    EXPECT_EQ(parsed, expect16);  // bytes 10 to 15 kept
    unsigned char x87[10];
    // Ten bytes must hold each value without loss, including 1e-4940, which is subnormal in this
    // layout, and minus infinity.
    for (long double v : {0.0L, -1.0L, 1e-4940L, 1e4930L, 0.1L, -HUGE_VALL}) {
        longdoubletox87(v, x87);
        EXPECT_EQ(x87tolongdouble(x87), v);
    }
}

}  // namespace
