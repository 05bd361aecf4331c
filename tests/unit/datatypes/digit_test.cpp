// Digit against an oracle that works the other way round: it formats by
// multiply-add in the target base and parses by long division in the target
// base, where Digit divides and multiplies in base 256.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

#include <random>

#include "datatypes/bignum.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"

namespace {

// Digits of the little-endian number bytes in base b, most significant first,
// padded with zeros to width.
std::string oracleformat(const std::vector<unsigned char>& bytes, int b, int width) {
    std::vector<int> digs(static_cast<std::size_t>(width) + 8, 0);  // least significant first
    for (std::size_t k = bytes.size(); k-- > 0;) {
        int carry = bytes[k];
        for (int& d : digs) {
            int v = d * 256 + carry;
            d = v % b;
            carry = v / b;
        }
    }
    static const char chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out;
    for (int i = width - 1; i >= 0; --i) out += chars[digs[static_cast<std::size_t>(i)]];
    return out;
}

// The low nbytes bytes of the number the digit text stands for in base b.
std::vector<unsigned char> oracleparse(const std::string& text, int b, int nbytes) {
    std::vector<int> digs;
    for (char c : text) digs.push_back(digitvalue(static_cast<unsigned char>(c)));
    std::vector<unsigned char> out;
    for (int k = 0; k < nbytes; ++k) {
        int rem = 0;
        for (int& d : digs) {
            int v = rem * b + d;
            d = v / 256;
            rem = v % 256;
        }
        out.push_back(static_cast<unsigned char>(rem));
    }
    return out;
}

std::string format(Digit& d, const std::vector<unsigned char>& bytes) {
    std::string out(static_cast<std::size_t>(d.width), '?');
    d.format(bytes.data(), out.data(), static_cast<int>(bytes.size()));
    return out;
}

std::vector<unsigned char> parse(Digit& d, const std::string& text, int* used = nullptr) {
    std::vector<unsigned char> out(static_cast<std::size_t>(d.screenbytes()) + 8, 0xEE);
    int n = static_cast<int>(text.size());
    int r = d.parse(text.data(), out.data(), n);
    if (used) *used = n;
    if (r <= 0) return {};
    out.resize(static_cast<std::size_t>(r));
    return out;
}

TEST(Digits, TableOfWidths) {
    const int bases[] = {2, 8, 10, 16, 36};
    const struct {
        int bytes;
        int widths[5];
    } table[] = {{1, {8, 3, 3, 2, 2}},      {2, {16, 6, 5, 4, 4}},    {4, {32, 11, 10, 8, 7}},
                 {8, {64, 22, 20, 16, 13}}, {16, {128, 43, 39, 32, 25}}};
    for (const auto& row : table)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(digits(row.bytes, bases[i]), row.widths[i])
                << row.bytes << " bytes, base " << bases[i];
    // From 128 bytes on the width comes from the byte count directly.
    EXPECT_EQ(digits(128, 2), 1024);
    EXPECT_EQ(digits(128, 16), 256);
    EXPECT_EQ(digits(200, 10), 482);
    EXPECT_EQ(digits(4, 0), 0);
    EXPECT_EQ(digits(INT_MAX, 2), INT_MAX) << "a size no item has saturates";
    EXPECT_EQ(digits(4, 1), 0);
    EXPECT_EQ(digits(4, 37), 0);
}

// The least d with b^d >= 2^(8n), by multiplying a number held in 32-bit
// words until it has more than 8n bits: the count digits() must give.
int exactDigits(int n, int b) {
    std::vector<uint64_t> power{1};  // b^d, least significant word first
    for (int d = 0;; ++d) {
        uint64_t bitsUsed = (power.size() - 1) * 32 + std::bit_width(power.back());
        if (bitsUsed > 8 * static_cast<uint64_t>(n)) return d;
        uint64_t carry = 0;
        for (auto& w : power) {
            uint64_t v = w * static_cast<uint64_t>(b) + carry;
            w = v & 0xFFFFFFFFu;
            carry = v >> 32;
        }
        if (carry) power.push_back(carry);
    }
}

TEST(Digits, ExactForEveryBaseAndSize) {
    // The widths of items whose value in a power-of-two base just fills the
    // last digit (29 bytes in hex: 58 digits, not 59).
    EXPECT_EQ(digits(29, 16), 58);
    EXPECT_EQ(digits(21, 8), 56);
    for (int n : {1, 2, 3, 7, 21, 29, 31, 64, 127, 128, 129, 200, 257})
        for (int b = 2; b <= 36; ++b)
            ASSERT_EQ(digits(n, b), exactDigits(n, b)) << n << " bytes, base " << b;
}

TEST(Digit, FormatAndParseAgreeWithOracle) {
    FakeEditor e;
    std::mt19937 rng(4);
    for (int b : {2, 8, 10, 16, 36}) {
        for (int n = 1; n <= 32; ++n) {
            Digit d(&e, b, n);
            ASSERT_EQ(d.width, digits(n, b));
            std::vector<std::vector<unsigned char>> values = {
                std::vector<unsigned char>(n, 0), std::vector<unsigned char>(n, 0xFF)};
            values.push_back(std::vector<unsigned char>(n, 0));
            values.back()[0] = 1;
            for (int k = 0; k < 6; ++k) {
                std::vector<unsigned char> v(n);
                for (auto& c : v) c = static_cast<unsigned char>(rng());
                if (k % 2) v[n - 1] = 0;  // a shorter number
                values.push_back(v);
            }
            for (const auto& v : values) {
                SCOPED_TRACE("base " + std::to_string(b) + ", " + std::to_string(n) + " bytes");
                std::string text = format(d, v);
                ASSERT_EQ(text, oracleformat(v, b, d.width));
                EXPECT_EQ(parse(d, text), v);
                EXPECT_EQ(parse(d, text), oracleparse(text, b, n));
            }
        }
    }
}

TEST(Digit, ShownValues) {
    FakeEditor e;
    Digit bin(&e, 2, 1), dec(&e, 10, 4);
    EXPECT_EQ(format(bin, {5}), "00000101");
    EXPECT_EQ(format(dec, {1, 0, 0, 0}), "0000000001");
    EXPECT_EQ(format(dec, {0xFF, 0xFF, 0xFF, 0xFF}), "4294967295");
    Digit big(&e, 16, 40);
    std::vector<unsigned char> v(40, 0);
    v[39] = 0xAB;
    EXPECT_EQ(format(big, v), "AB" + std::string(78, '0'));
}

TEST(Digit, ParseRules) {
    FakeEditor e;
    Digit dec(&e, 10, 4), oct(&e, 8, 2), hex(&e, 16, 4);
    // Too large a value keeps its low bytes.
    EXPECT_EQ(parse(dec, "9999999999"), (std::vector<unsigned char>{0xFF, 0xE3, 0x0B, 0x54}));
    // Digit values are not checked against the base.
    EXPECT_EQ(parse(oct, "19"), (std::vector<unsigned char>{17, 0}));
    EXPECT_EQ(parse(hex, "ff"), (std::vector<unsigned char>{0xFF, 0, 0, 0}));
    int used = -1;
    EXPECT_EQ(parse(dec, "  12 34", &used), (std::vector<unsigned char>{12, 0, 0, 0}));
    EXPECT_EQ(used, 4);  // leading blanks and the token
    const char* failing[] = {"", "   ", "1-2", "12.", "\xff"};
    for (const char* text : failing) {
        SCOPED_TRACE(text);
        used = -1;
        EXPECT_TRUE(parse(dec, text, &used).empty());
        EXPECT_EQ(used, 0);
    }
    // A zero character ends the text.
    std::string withzero("7\0" "8", 3);
    EXPECT_EQ(parse(dec, withzero, &used), (std::vector<unsigned char>{7, 0, 0, 0}));
    EXPECT_EQ(used, 1);
    // A long token for a long number wraps without writing past the item.
    Digit wide(&e, 10, 12);
    testing::internal::CaptureStderr();
    std::vector<unsigned char> r = parse(wide, std::string(200, '9'));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Verleng"), std::string::npos);
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r, oracleparse(std::string(200, '9'), 10, 12));
}

TEST(Digit, TypingAndBase) {
    FakeEditor e;
    Digit oct(&e, 8, 1), hex(&e, 16, 1);
    EXPECT_FALSE(oct.acceptschar('8'));
    EXPECT_TRUE(oct.acceptschar('7'));
    EXPECT_TRUE(hex.acceptschar('f'));
    EXPECT_FALSE(hex.acceptschar('g'));
    unsigned char item[1] = {0};
    ASSERT_EQ(hex.putkey(item, 1, 'f', 1), 0);
    EXPECT_EQ(format(hex, {item[0]}), "0F");
    EXPECT_NE(oct.putkey(item, 1, '-', 0), 0);
    EXPECT_EQ(item[0], 0x0F);

    Digit d(&e, 10, 4);
    EXPECT_EQ(d.setbase(-1), 10);
    EXPECT_EQ(d.setbase(0), -10);
    EXPECT_EQ(d.setbase(1), -1);
    EXPECT_EQ(d.setbase(37), -1);
    EXPECT_EQ(d.width, 10);
    d.pos = 9;
    EXPECT_EQ(d.setbase(16), 16);
    EXPECT_EQ(d.width, 8);
    EXPECT_EQ(d.pos, 7);  // clamped into the narrower item
    EXPECT_EQ(d.setbytes(-1), 4);
    EXPECT_EQ(d.setbytes(0), -1);
    EXPECT_EQ(d.setbytes(2), 2);
    EXPECT_EQ(d.width, 4);
    EXPECT_EQ(d.filebytes, 2);
}

TEST(BigNumber, SubtractAndOverflowDiagnostic) {
    unsigned char a[4] = {0x00, 0x01, 0, 0}, b[4] = {0x01, 0, 0, 0}, r[4] = {};
    BigNumber na{a, 2, 4}, nb{b, 1, 4}, nr{r, 0, 4};
    EXPECT_EQ(bigsubtract(na, nb, nr), 0);  // 0x100 - 1
    EXPECT_EQ(nr.len, 2);
    EXPECT_EQ(r[0], 0xFF);
    EXPECT_EQ(r[1], 0x00);
    EXPECT_EQ(bigsubtract(nb, na, nr), 1);  // 1 - 0x100 borrows
    // A product that outgrows its capacity drops the high bytes and says so.
    unsigned char c[2] = {0xFF, 0xFF};
    BigNumber nc{c, 2, 2};
    testing::internal::CaptureStderr();
    bigmultiplyadd(nc, 16, 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nc.len, 2);
    EXPECT_EQ(c[0], 0xF0);
    EXPECT_EQ(c[1], 0xFF);
    EXPECT_NE(err.find(": Verleng FFF0, 4\n"), std::string::npos) << err;
    // A result longer than its capacity is cut and reported.
    unsigned char s[1] = {};
    BigNumber ns{s, 0, 1};
    testing::internal::CaptureStderr();
    bigsubtract(na, nb, ns);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Verleng"), std::string::npos);
    EXPECT_EQ(ns.len, 1);
    EXPECT_EQ(s[0], 0xFF);
}

}  // namespace
