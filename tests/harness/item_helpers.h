// Helpers for the tests of datatypes and filters: an item's text from its
// bytes and back, with the scratch room the framework gives.
#pragma once

#include <string>
#include <vector>

#include "datatypes/screen_part.h"

using Bytes = std::vector<unsigned char>;

// format of the datatype-side bytes (exactly width characters).
inline std::string formatbytes(ScreenPart* d, const Bytes& bytes) {
    std::string out(static_cast<std::size_t>(d->width) + 16, '\x01');
    d->format(bytes.data(), out.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(out[d->width], '\x01') << "format wrote past the width";
    return out.substr(0, static_cast<std::size_t>(d->width));
}

// parse of text into a copy of start; n returns the characters used.
inline Bytes parsebytes(ScreenPart* d, const std::string& text, Bytes start, int* used = nullptr) {
    start.resize(static_cast<std::size_t>(d->screenbytes()) + 32);
    int n = static_cast<int>(text.size());
    d->parse(text.data(), start.data(), n);
    if (used) *used = n;
    start.resize(static_cast<std::size_t>(d->screenbytes()));
    return start;
}

// The text of one item from its file bytes (through the filters).
inline std::string itemtext(ScreenPart* d, const unsigned char* filebytes) {
    std::string out(static_cast<std::size_t>(d->width), '?');
    d->formatitem(filebytes, out.data());
    return out;
}

// Little-endian bytes of the low n bytes of v.
inline Bytes lebytes(unsigned __int128 v, int n) {
    Bytes b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i, v >>= 8) b[i] = static_cast<unsigned char>(v);
    return b;
}
