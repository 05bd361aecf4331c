// Arithmetic on unsigned numbers of any length: byte arrays, least
// significant byte first, with a length in use and a fixed capacity. No
// operation writes past a number's capacity; one that would outgrow it drops
// the high bytes and writes the diagnostic "%d: Verleng %s, %d" to stderr.
#pragma once

#include <cstdint>

struct BigNumber {
    unsigned char* bytes;  // capacity bytes; not owned
    int32_t len;           // bytes in use, 0 <= len <= capacity
    int32_t capacity;
};

// Divides a by the small divisor (1..65535) in place; len shrinks to the
// highest non-zero byte. Returns the remainder.
int bigdivide(BigNumber& a, int divisor);
// a = a * factor + addend (both 0..65535), modulo 256^capacity.
void bigmultiplyadd(BigNumber& a, int factor, int addend);
// result = a - b, byte by byte with borrow; result.len = a.len (at most the
// result's capacity). b longer than a counts only its first a.len bytes.
// Returns the final borrow (1 when b > a).
int bigsubtract(const BigNumber& a, const BigNumber& b, BigNumber& result);
// True when all bytes in use are zero.
bool bigiszero(const BigNumber& a);
