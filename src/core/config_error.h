// The configuration error text: the complaint a configuration handler (a
// `keys`, `color` or `defaultcolor` line, a refused plugin) formats for the
// configuration reader, which prints it with the line number.
#pragma once

#include <cstddef>

// The buffer holds 255 characters and a NUL; longer texts are cut.
inline constexpr std::size_t configErrorCapacity = 255;

// Formats the text (printf style), cutting it at the capacity.
void configErrorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The current text; an empty string when none was set since the last clear.
const char* configError();
void clearConfigError();
