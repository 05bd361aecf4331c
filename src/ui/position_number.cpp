/*
 * Reading settles the base first, then gathers digits until one does not fit it; writing is one
 * snprintf.
 */
#include "ui/position_number.h"

#include <cctype>
#include <cstdio>

namespace {
int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Above the bases in use, so any other character, the closing NUL included, ends the digit
    // loop.
    return 99;
}

bool hexPrefix(const char* p) {
    // By prefix, a bare 0x is not hexadecimal: it reads as octal 0 and stops at the x.
    return p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16;
}
}  // namespace

bool readPositionNumber(const char* text, int base, int64_t* value) {
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (base == 0)
        base = hexPrefix(p) ? 16 : *p == '0' ? 8 : 10;
    if (base == 16 && hexPrefix(p))
        p += 2;
    constexpr uint64_t largest = INT64_MAX;
    uint64_t n = 0;
    bool any = false;
    for (; digitValue(*p) < base; ++p) {
        any = true;
        const uint64_t d = digitValue(*p);
        // Tested before multiplying, so n cannot overflow; once at largest it stays there while
        // further digits are consumed.
        n = n > (largest - d) / base ? largest : n * base + d;
    }
    if (any && value)
        *value = static_cast<int64_t>(n);
    return any;
}

void writePositionNumber(char* out, std::size_t size, int64_t value, int base) {
    const char* format = base == 16 ? "%llx" : base == 8 ? "%llo" : "%llu";
    snprintf(out, size, format, static_cast<unsigned long long>(value));
}
