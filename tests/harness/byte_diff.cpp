/*
 * Compares two byte strings and, when they differ, reports the sizes, the first difference and the
 * number of differing bytes, followed by a hexDump of the same range of each side.
 */
#include "harness/byte_diff.h"

#include <algorithm>
#include <cstdio>

std::string hexDump(const Bytes& bytes, size_t from, size_t count) {
    std::string out;
    size_t end = std::min(bytes.size(), from + count);
    // Rows start at multiples of 16, so from 40 begins the dump at 32, and the last row may run
    // past end.
    for (size_t line = from - from % 16; line < end; line += 16) {
        char buf[32];
        snprintf(buf, sizeof buf, "%08zx:", line);
        std::string hex = buf, text;
        for (size_t i = line; i < line + 16; i++) {
            if (i < bytes.size()) {
                snprintf(buf, sizeof buf, " %02x", bytes[i]);
                hex += buf;
                text += bytes[i] >= 32 && bytes[i] < 127 ? char(bytes[i]) : '.';
            } else {
                // Places past the end of the bytes are filled with blanks, which keeps the text
                // column aligned.
                hex += "   ";
            }
        }
        out += hex + "  |" + text + "|\n";
    }
    return out;
}

::testing::AssertionResult sameBytes(const Bytes& expected, const Bytes& actual) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    size_t common = std::min(expected.size(), actual.size());
    // When one side is the beginning of the other, first equals common, the length of the shorter
    // side.
    size_t first = std::mismatch(expected.begin(), expected.begin() + long(common), actual.begin()).first -
                   expected.begin();
    // Bytes that only the longer side has all count as differing: 5 bytes against 8 with the same
    // start give 3.
    size_t differing = size_t(std::max(expected.size(), actual.size()) - common);
    for (size_t i = first; i < common; i++)
        differing += expected[i] != actual[i];
    // Two lines of context before the first difference, four from it on.
    size_t from = first >= 32 ? first - 32 : 0;
    auto failure = ::testing::AssertionFailure();
    failure << "bytes differ: expected " << expected.size() << " bytes, got " << actual.size()
            << "; first difference at offset " << first << " (0x" << std::hex << first << std::dec
            << "), " << differing << " bytes differ\n"
            << "expected:\n" << hexDump(expected, from, first - from + 64)
            << "actual:\n" << hexDump(actual, from, first - from + 64);
    return failure;
}
