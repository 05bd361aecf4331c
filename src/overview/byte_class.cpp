#include "overview/byte_class.h"

#include <algorithm>
#include <cmath>

void ByteCounts::add(const unsigned char* bytes, size_t n) {
    for (size_t i = 0; i < n; i++)
        count[bytes[i]]++;
    total += n;
}

void ByteCounts::addzeros(uint64_t n) {
    count[0] += n;
    total += n;
}

namespace {

bool printable(int b) { return (b >= 0x20 && b < 0x7f) || b == '\t' || b == '\n' || b == '\r'; }

// Entropy in bits per byte, with the Miller-Madow correction: a sample of
// n bytes underestimates it by about (values seen - 1) / (2 n ln 2), which
// for a few KiB of random bytes is most of the way from 7.9 to 8.
double entropy(const ByteCounts& c) {
    const double n = double(c.total);
    double h = 0;
    int seen = 0;
    for (uint64_t k : c.count) {
        if (k == 0)
            continue;
        const double p = double(k) / n;
        h -= p * std::log2(p);
        seen++;
    }
    return h + (seen - 1) / (2 * n * std::log(2.0));
}

} // namespace

ByteClass classify(const ByteCounts& c) {
    if (c.total == 0)
        return ByteClass::unknown;
    const uint64_t nonzero = c.total - c.count[0];
    if (nonzero == 0)
        return ByteClass::zero;
    uint64_t text = 0;
    for (int b = 1; b < 256; b++)
        if (printable(b))
            text += c.count[b];
    if (2 * nonzero >= c.total && 100 * text >= 95 * nonzero)
        return ByteClass::text;
    // A few bytes cannot look random; below 16 they are only "other".
    const double most = std::min(8.0, std::log2(double(c.total)));
    if (c.total >= 16 && entropy(c) >= 0.9 * most)
        return ByteClass::random;
    return ByteClass::other;
}

char classsymbol(ByteClass c) {
    switch (c) {
    case ByteClass::unknown: return '?';
    case ByteClass::zero: return ' ';
    case ByteClass::text: return 't';
    case ByteClass::random: return '#';
    case ByteClass::other: return '.';
    case ByteClass::unreadable: return '!';
    }
    return '?';
}
