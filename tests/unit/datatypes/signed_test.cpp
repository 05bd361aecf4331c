// Signed against the machine's own two's-complement integers.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "datatypes/signed.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

// The expected text: a sign place and the magnitude in the base, zero-padded.
std::string expected(__int128 v, int base, int width) {
    // Negating after the cast to unsigned keeps the lowest value defined: -2^127 has no positive
    // counterpart in __int128, but its magnitude fits the unsigned type.
    unsigned __int128 m = v < 0 ? -static_cast<unsigned __int128>(v) : v;
    std::string digits;
    // The loop runs at least once, so zero still gets a digit.
    do {
        digits.insert(digits.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[m % base]);
        m /= base;
    } while (m);
    // The magnitude must fit in width - 1 digits, or the unsigned subtraction wraps. For -1 in
    // width 4, "1" becomes "001" and then "-001".
    std::string text = std::string(static_cast<std::size_t>(width - 1) - digits.size(), '0') + digits;
    return (v < 0 ? "-" : "0") + text;
}

// The column is added to the editor first and then sized, and it is used only while e lives. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
Signed* make(FakeEditor& e, int bytes, int base) {
    auto* s = new Signed(&e);
    e.addcolumn(s);
    EXPECT_EQ(s->setbytes(bytes), bytes);
    EXPECT_EQ(s->setbase(static_cast<int16_t>(base)), base);
    return s;
}

TEST(Signed, NewOneIsFourByteDecimalWithSignPlace) {
    FakeEditor e;
    Signed s(&e);
    // Ten digits for 2147483648, the largest magnitude in 4 bytes, plus the sign place.
    EXPECT_EQ(s.width, 11);
    EXPECT_EQ(s.filebytes, 4);
    EXPECT_EQ(s.base, 10);
    EXPECT_EQ(s.apart, 1);
    EXPECT_STREQ(s.type()->name, "Signed");
    EXPECT_EQ(s.type()->super, &ScreenPart::typeinfo);
    EXPECT_EQ(formatbytes(&s, {0xFF, 0xFF, 0xFF, 0xFF}), "-0000000001");
    EXPECT_EQ(formatbytes(&s, {1, 0, 0, 0}), "00000000001");
}

TEST(Signed, MatchesMachineIntegersInSeveralBases) {
    std::mt19937_64 rng(7);
    for (int bytes : {1, 2, 4, 8, 16})
        for (int base : {10, 16, 8, 2, 36}) {
            FakeEditor e;
            Signed* s = make(e, bytes, base);
            int bits = 8 * bytes;
            // The shift is done unsigned because 1 << 127 does not fit a signed __int128. For one
            // byte this gives 128 - 1 = 127, and lo becomes -128.
            auto hi = static_cast<__int128>((static_cast<unsigned __int128>(1) << (bits - 1)) - 1);
            __int128 lo = -hi - 1;
            std::vector<__int128> values = {0, 1, -1, lo, hi, lo + 1, hi - 1};
            for (int k = 0; k < 40; ++k) {
                unsigned __int128 r = (static_cast<unsigned __int128>(rng()) << 64) | rng();
                // Moving the low bits to the top and back extends their sign: for one byte, a low
                // byte of 80 becomes -128.
                __int128 v = static_cast<__int128>(r << (128 - bits)) >> (128 - bits);
                values.push_back(v);
            }
            for (__int128 v : values) {
                SCOPED_TRACE("bytes " + std::to_string(bytes) + " base " + std::to_string(base));
                Bytes b = lebytes(static_cast<unsigned __int128>(v), bytes);
                std::string text = formatbytes(s, b);
                ASSERT_EQ(text, expected(v, base, s->width));
                int used = 0;
                // The item starts as 5A in every byte, so a byte that parsing failed to write,
                // such as one of the sign extension, would show.
                EXPECT_EQ(parsebytes(s, text, Bytes(bytes, 0x5A), &used), b) << text;
                EXPECT_EQ(used, static_cast<int>(text.size()));
            }
        }
}

TEST(Signed, OneByteEdges) {
    FakeEditor e;
    Signed* s = make(e, 1, 10);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(formatbytes(s, {0xFF}), "-001");
    EXPECT_EQ(formatbytes(s, {0x80}), "-128");
    EXPECT_EQ(formatbytes(s, {0x7F}), "0127");
    EXPECT_EQ(parsebytes(s, "-0", {0x33}), Bytes{0});
    EXPECT_EQ(parsebytes(s, "-128", {0}), Bytes{0x80});
    // A positive value beyond the signed range is stored as typed.
    EXPECT_EQ(parsebytes(s, "200", {0}), Bytes{200});
    // 200 is stored as C8, which reads back as 200 - 256 = -56.
    EXPECT_EQ(formatbytes(s, {200}), "-056");
}

TEST(Signed, RefusedTextsLeaveTheItem) {
    FakeEditor e;
    Signed* s = make(e, 2, 10);
    // A minus without a digit right after it is no number, and neither is blank text.
    for (const char* text : {"-", "-#1", "--1", "", "   "}) {
        int used = -1;
        Bytes b = parsebytes(s, text, {0x12, 0x34}, &used);
        EXPECT_EQ(b, (Bytes{0x12, 0x34})) << text;
    }
    int used = -1;
    parsebytes(s, "-#", {0, 0}, &used);
    // The minus is counted as used even though no number follows; parsing stops at the #.
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(s->acceptschar('-'));
    EXPECT_TRUE(s->acceptschar('9'));
    EXPECT_FALSE(s->acceptschar('a'));
    EXPECT_FALSE(s->acceptschar('+'));
}

TEST(Signed, TypingTheMinusSignNegates) {
    FakeEditor e;
    e.setfile(Bytes{5, 0}, 2);
    Signed* s = make(e, 2, 10);
    s->pos = 0;
    EXPECT_EQ(s->typekey('-'), 1);
    // Typing over the sign place turns 5 into -5, which is FFFB, low byte first. Typing 0 there
    // below makes it positive again.
    EXPECT_EQ(e.file, (Bytes{0xFB, 0xFF}));
    s->pos = 0;
    EXPECT_EQ(s->typekey('0'), 1);
    EXPECT_EQ(e.file, (Bytes{5, 0}));
}

TEST(Signed, ChangingTheBaseKeepsTheSignPlace) {
    FakeEditor e;
    Signed* s = make(e, 1, 16);
    // The largest magnitude, 128, is 80 in base 16 and takes two digits, but three in base 10.
    // With the sign place the widths are 3 and 4.
    EXPECT_EQ(s->width, 3);
    EXPECT_EQ(s->setbase(10), 10);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(formatbytes(s, {0x80}), "-128");
    // With base 10 set, 0 returns the base negated, while -1 returns it unchanged.
    EXPECT_EQ(s->setbase(0), -10);
    EXPECT_EQ(s->setbase(-1), 10);
}

}  // namespace
