// Reading numbers from conf texts.
#include "filters/conf_text.h"

#include <cctype>

int32_t confdecimal(const char*& p, bool& ok) {
    ok = false;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    int64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        ok = true;
        if (v < INT64_C(1) << 40) v = v * 10 + (*p - '0');
        ++p;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int32_t>(v);
}

int hexvalue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint32_t confhex(const char*& p, uint32_t limit, bool& ok) {
    ok = false;
    uint64_t v = 0;
    bool toobig = false;
    for (int d; (d = hexvalue(static_cast<unsigned char>(*p))) >= 0; ++p) {
        ok = true;
        v = v * 16 + static_cast<unsigned>(d);
        if (v > limit) toobig = true, v = limit;
    }
    if (toobig) ok = false;
    return static_cast<uint32_t>(v);
}
