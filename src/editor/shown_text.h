// Text as a column shows data: the conversions behind saving a selection as
// shown text and reading such text back, free of the editor and the terminal.
#pragma once

#include <cstdint>
#include <string>

class ScreenPart;

// Ends every line of text written from data.
inline constexpr char textlineending[] = "\r\n";

// A byte range [first, first + length) of whole items.
struct ItemRange {
    int64_t first = 0;
    int64_t length = 0;  // <= 0: no full item
};

// The whole items of size s from the anchor a to the cursor item c, both
// included, measured in the anchor's item grid; an item that passes
// filesize is left out.
ItemRange shownrange(int64_t c, int64_t a, int64_t s, int64_t filesize);

// One line of text: the n bytes (whole items of part) formatted with apart
// blanks after each item, then CR LF.
std::string shownline(ScreenPart& part, const unsigned char* bytes, int n);

// The length of the line of text starting at from: up to the next LF (or
// the end of the n characters), without the LF and the CRs just before it.
// next is set to the start of the following line.
int64_t textline(const char* text, int64_t n, int64_t from, int64_t& next);
