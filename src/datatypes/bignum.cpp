// Arithmetic on unsigned numbers of any length.
#include "datatypes/bignum.h"

#include <cstdio>

// Reports a result that outgrew its number: the source line, the bytes in
// hexadecimal and twice the capacity.
static void verleng(int line, const BigNumber& a) {
    // Room for 32 bytes as 64 digits and the ending NUL. A longer number shows only its 32 lowest
    // bytes, highest first: bytes 34 12 print as 1234.
    char hex[2 * 32 + 4];
    int shown = a.len < 32 ? a.len : 32;
    for (int i = 0; i < shown; ++i) std::snprintf(hex + 2 * i, 3, "%02X", a.bytes[shown - 1 - i]);
    hex[2 * shown] = 0;
    std::fprintf(stderr, "%d: Verleng %s, %d\n", line, hex, 2 * a.capacity);
}

// Drops zero bytes at the high end, so zero becomes length 0.
static void trim(BigNumber& a) {
    while (a.len > 0 && a.bytes[a.len - 1] == 0) --a.len;
}

int bigdivide(BigNumber& a, int divisor) {
    unsigned remainder = 0;
    for (int i = a.len - 1; i >= 0; --i) {
        // Long division from the highest byte. The remainder is below divisor, so each quotient
        // fits a byte: 256 / 10 takes 1, then 256, leaving 25 and returning 6.
        unsigned cur = (remainder << 8) | a.bytes[i];
        a.bytes[i] = static_cast<unsigned char>(cur / static_cast<unsigned>(divisor));
        remainder = cur % static_cast<unsigned>(divisor);
    }
    trim(a);
    return static_cast<int>(remainder);
}

void bigmultiplyadd(BigNumber& a, int factor, int addend) {
    unsigned carry = static_cast<unsigned>(addend);
    for (int i = 0; i < a.len; ++i) {
        unsigned cur = a.bytes[i] * static_cast<unsigned>(factor) + carry;
        a.bytes[i] = static_cast<unsigned char>(cur);
        carry = cur >> 8;
    }
    while (carry) {
        // A carry beyond the capacity is reported and dropped; the low bytes stay. With room, 25 *
        // 10 + 6 gives byte 0 and carry 1, appended as the new high byte.
        if (a.len >= a.capacity) {
            verleng(__LINE__, a);
            return;
        }
        a.bytes[a.len++] = static_cast<unsigned char>(carry);
        carry >>= 8;
    }
}

int bigsubtract(const BigNumber& a, const BigNumber& b, BigNumber& result) {
    int len = a.len;
    if (len > result.capacity) {
        verleng(__LINE__, a);
        len = result.capacity;
    }
    int borrow = 0;
    for (int i = 0; i < len; ++i) {
        int cur = a.bytes[i] - (i < b.len ? b.bytes[i] : 0) - borrow;
        borrow = cur < 0;
        result.bytes[i] = static_cast<unsigned char>(cur + (borrow ? 256 : 0));
    }
    // A nonzero byte of b above those subtracted makes b the larger, reported as a borrow.
    for (int i = len; i < b.len; ++i)
        if (b.bytes[i]) borrow = 1;
    // The length is not trimmed: 256 - 1 leaves bytes 255 and 0, length 2.
    result.len = len;
    return borrow;
}

bool bigiszero(const BigNumber& a) {
    // Looks at the bytes because bigsubtract can leave zeros at the high end.
    for (int i = 0; i < a.len; ++i)
        if (a.bytes[i]) return false;
    return true;
}
