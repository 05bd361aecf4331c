// Digit's text of numbers up to eight bytes (two decimal digits at a time,
// bit groups for the power-of-two bases) against the digits by division.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "datatypes/digit.h"
#include "harness/fake_editor.h"

namespace {

// The value's digits in base b, zero-padded to width, high digits beyond it
// dropped.
std::string bydivision(unsigned __int128 v, int b, int width) {
    std::string out(size_t(width), '0');
    for (int i = width - 1; i >= 0 && v; --i, v /= unsigned(b))
        out[size_t(i)] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[unsigned(v % unsigned(b))];
    return out;
}

} // namespace

TEST(DigitFormat, EveryBaseAndSizeAgreesWithDivision) {
    std::mt19937_64 rng(3);
    FakeEditor e;
    for (int base : {2, 8, 10, 16, 7, 36})
        for (int n = 1; n <= 8; ++n) {
            Digit d(&e, base, n);
            const uint64_t mask = n == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * n)) - 1;
            // Edge values first, then random ones of every magnitude.
            for (int k = 0; k < 2000; ++k) {
                const uint64_t edges[] = {0, mask, 9, 10, 99, 100, 101};
                uint64_t v = k < 7 ? edges[k] : rng() >> (rng() % 64);
                v &= mask;
                unsigned char bytes[8];
                for (int i = 0; i < n; ++i)
                    bytes[i] = uint8_t(v >> (8 * i));
                std::string text(size_t(d.width), '?');
                d.format(bytes, text.data(), n);
                ASSERT_EQ(text, bydivision(v, base, d.width))
                    << "base " << base << " bytes " << n << " value " << v;
            }
        }
}
