// UTF-8 encoding of code points, shared by the screen readers.
#pragma once

#include <string>

// Appends the UTF-8 form of c; code points outside Unicode become U+FFFD.
void appendUtf8(std::string& out, char32_t c);
