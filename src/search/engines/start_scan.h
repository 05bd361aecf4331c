// The bytes that can begin a match of a compiled expression, and a vector
// scan for them, used by the raw expression engines to skip the bytes no
// match starts with faster than the library's own byte loop.
#pragma once

#include <regex.h>

#include <cstdint>

#include <string>

struct StartBytes {
    // True when a vector scan applies: the expression cannot match the
    // empty text and either begins with a literal of two or more bytes or
    // at most four byte values can start a match.
    bool scannable = false;
    int count = 0; // distinct start bytes, when scannable
    unsigned char bytes[4] = {};
    std::string prefix; // literal every match begins with (lower case when folding)
    bool fold = false;  // letters of prefix match either case
};

// The start bytes of an expression whose fastmap is compiled (byte b can
// start a match when fastmap[translate(b)] is set), and the literal that
// begins every match of expr (its source text, length bytes) if any.
StartBytes startbytes(const re_pattern_buffer& re, const unsigned char* expr, int32_t length);

// The literal every match of an expression in the engines' syntax begins
// with: its leading ordinary characters, without the last one when an
// operator follows it. Empty when the expression holds an alternative
// anywhere (where a match need not begin with it) or begins otherwise.
std::string literalprefix(const unsigned char* expr, int32_t length);

// The first position p from from towards to (both included; to < from
// scans downwards) where a match can begin in text[0, length), or NOTFOUND.
int64_t nextstart(const StartBytes& starts, const unsigned char* text, int64_t length, int64_t from,
                  int64_t to);
