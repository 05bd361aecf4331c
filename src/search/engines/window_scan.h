// Vector scans for the byte search engines. A window can only equal the
// pattern where its first and its last byte do; sixteen window starts are
// tested for both at once, and only the candidates are compared whole. The
// skip loop (with the 256-entry table) does the same work one window at a
// time and is limited by the latency of its two dependent loads per step;
// the vector scan tests each start and is limited by memory bandwidth.
// Used where the processor has 16-byte vectors (SSE2, every x86-64).
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#define ZUB_WINDOW_SCAN 1
#endif

// Tests windows of L bytes starting at text[s] for s = from, from + 1, ...
// while s <= last (negative s address bytes before text, which the caller
// holds). Returns whether one equals pattern; from ends at that window, or
// at last + 1. With fold, pattern is in lower case and text bytes A-Z are
// compared as a-z.
template <bool fold>
bool scanforward(const unsigned char* text, int64_t& from, int64_t last,
                 const unsigned char* pattern, int32_t L);
// The same from high starts to low ones while s >= first; from ends at the
// equal window or at first - 1.
template <bool fold>
bool scanbackward(const unsigned char* text, int64_t& from, int64_t first,
                  const unsigned char* pattern, int32_t L);
