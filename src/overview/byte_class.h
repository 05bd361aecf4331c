// The byte classes of the overview strip: what a region of a file mostly
// holds (zeros, ASCII text, bytes that look random, anything else), told
// from the counts of the byte values sampled there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class ByteClass : uint8_t {
    unknown,    // not classified yet
    zero,       // nothing but zero bytes (holes of a sparse file included)
    text,       // printable ASCII and white space (also as UTF-16: every other byte zero)
    random,     // about as varied as random bytes: compressed or encrypted data
    other,      // anything else: code, tables, headers, mixed content
    unreadable, // none of the bytes sampled could be read
};

// Counts of byte values.
struct ByteCounts {
    std::array<uint64_t, 256> count{};
    uint64_t total = 0;

    void add(const unsigned char* bytes, size_t n);
    void addzeros(uint64_t n);
};

// The class of the bytes counted: zero when every byte is 0; text when at
// least half of them are not 0 and 95 % of those are printable ASCII, tab,
// line feed or carriage return; random when their entropy (with the
// small-sample correction) reaches 90 % of the most the count allows;
// other else. unknown for no bytes at all.
ByteClass classify(const ByteCounts& counts);

// The character the strip shows for a class.
char classsymbol(ByteClass c);
