#include "editor/offset_column.h"

#include <cstdio>
#include <cstring>

namespace {

// Digits of value written in base b without padding.
int digits(uint64_t value, int b) {
    int n = 1;
    while (value >= static_cast<uint64_t>(b)) {
        value /= static_cast<uint64_t>(b);
        n++;
    }
    return n;
}

char conversion(int b) { return b == 8 ? 'o' : b == 16 ? 'x' : 'u'; }

// Digits for offsets of a file of filesize bytes in base shown.
// Unsigned: a file size near the 64-bit maximum plus the margin still fits.
int widthfor(int64_t filesize, int shown) {
    const uint64_t size = filesize > 0 ? static_cast<uint64_t>(filesize) : 0;
    return digits(size + static_cast<uint64_t>(shown) + 30000, shown);
}

} // namespace

bool OffsetColumn::setbase(int b, int64_t filesize) {
    const int shown = b == 0 ? 10 : b;
    const int width = widthfor(filesize, shown);
    const bool changed = width != offsetwidth || b != offsetbase;
    offsetwidth = width;
    char text[32];
    std::snprintf(text, sizeof text, "%s%dll%c", "%0", width, conversion(shown));
    std::memcpy(offsetformat, text, sizeof offsetformat - 1);
    offsetformat[sizeof offsetformat - 1] = 0;
    offsetbase = b;
    return changed;
}

bool OffsetColumn::fitfilesize(int64_t filesize) {
    const int shown = offsetbase == 0 ? 10 : offsetbase;
    if (widthfor(filesize, shown) == offsetwidth)
        return false;
    // Only the width changes; the base (shown or not) stays.
    const int b = offsetbase;
    setbase(shown, filesize);
    offsetbase = b;
    return true;
}

void OffsetColumn::format(int64_t offset, char* out, int size) const {
    std::snprintf(out, static_cast<std::size_t>(size), offsetformat, static_cast<long long>(offset));
}
