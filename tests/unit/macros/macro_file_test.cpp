// The macro file's layout and reading it back from whole or damaged files.
#include "macros/streams/macro_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A header alone, with any count the caller wants, whether or not keys follow.
Bytes header(int32_t count) {
    Bytes h(macroHeaderSize);
    writeMacroHeader(h.data(), count);
    return h;
}

// Header, keys and end marker in the order of a finished file. Without withEnd it is the file of a
// recording that was cut off, whose count is then all there is to tell where the keys end.
Bytes macroFile(const std::string& keys, bool withEnd = true) {
    Bytes f = header(static_cast<int32_t>(keys.size()));
    f.insert(f.end(), keys.begin(), keys.end());
    if (withEnd)
        f.insert(f.end(), macroEnd, macroEnd + macroEndSize);
    return f;
}

// Takes the keys by offset and count, so zero bytes among them are kept.
std::string keysOf(const Bytes& f, const MacroKeys& k) {
    return std::string(f.begin() + k.offset, f.begin() + k.offset + k.count);
}

} // namespace

TEST(MacroFile, HeaderLayoutIsLittleEndianWithPadding) {
    Bytes h = header(0x01020304);
    EXPECT_EQ(std::memcmp(h.data(), "\x9a\xc4zub macro", 11), 0);
    // A sample of the bytes between the header's fields, all filled with 0xAF.
    for (size_t i : {11u, 15u, 23u, 29u, 34u, 37u})
        EXPECT_EQ(h[i], 0xAF) << "padding at " << i;
    EXPECT_EQ(h[22], 0) << "the version ends in a zero byte";
    // The count takes bytes 46 to 49, lowest byte first: 0x01020304 has 0x04 at 46 and 0x01 at 49.
    EXPECT_EQ(h[46], 0x04);
    EXPECT_EQ(h[49], 0x01);
    EXPECT_EQ(loadMacroCount(h.data()), 0x01020304);
    EXPECT_EQ(std::memcmp(macroEnd, "\x9a\xc4zub end", 9), 0);
}

TEST(MacroFile, RoundTripKeepsEveryKeyByte) {
    // The zero byte is added as a char, since inside a literal it would end the string. The 0xff
    // and the escape sequence must come back unchanged too.
    const std::string keys = std::string("ab\x1b[D") + '\xff' + '\0' + "z";
    Bytes f = macroFile(keys);
    MacroKeys k = findMacroKeys(f.data(), f.size());
    ASSERT_EQ(k.contents, MacroContents::complete);
    EXPECT_EQ(keysOf(f, k), keys);
}

TEST(MacroFile, WithoutEndTheCountIsUsedLessTheLastTwoBytes) {
    // The mapped file of a recording that never ended: count 5, page padding after.
    Bytes f = macroFile("abcde", false);
    // The zeros up to 4096 must not be taken for keys: the count of 5 less 2 leaves "abc".
    f.resize(4096, 0);
    MacroKeys k = findMacroKeys(f.data(), f.size());
    ASSERT_EQ(k.contents, MacroContents::noEnd);
    EXPECT_EQ(keysOf(f, k), "abc");
}

TEST(MacroFile, DamagedFilesNeverPointOutsideTheirBytes) {
    // Both helpers take the file by value, so each case changes a copy of its own.
    auto withCount = [](Bytes f, int32_t count) {
        storeMacroCount(f.data(), count);
        return f;
    };
    auto truncated = [](Bytes f, size_t size) {
        f.resize(size);
        return f;
    };
    Bytes startAndEnd(macroStart, macroStart + macroStartSize);
    // Both markers are there but no count fits between them, so the end marker alone does not make
    // the file complete.
    startAndEnd.insert(startAndEnd.end(), macroEnd, macroEnd + macroEndSize);
    Bytes wrongMarker = macroFile("abc");
    wrongMarker[2] = 'Z';
    // Without an end marker the count must fit the bytes behind the header. With 4 keys there, 4
    // is accepted, while 2, -7, 5 and 0x7fffffff are refused. The cut at 10 bytes falls inside the
    // start marker of 11, the one at 48 inside the count.
    struct Case {
        const char* what;
        Bytes file;
        MacroContents expected;
    } cases[] = {
        {"empty", {}, MacroContents::notMacro},
        {"shorter than the marker", truncated(macroFile("abc"), 10), MacroContents::notMacro},
        {"wrong start marker", wrongMarker, MacroContents::notMacro},
        {"start marker only", truncated(macroFile("abc"), 11), MacroContents::badCount},
        {"end marker inside a short file", startAndEnd, MacroContents::badCount},
        {"header cut short", truncated(macroFile("abc"), 48), MacroContents::badCount},
        {"count below 3", withCount(macroFile("abcd", false), 2), MacroContents::badCount},
        {"negative count", withCount(macroFile("abcd", false), -7), MacroContents::badCount},
        {"count past the end", withCount(macroFile("abcd", false), 5), MacroContents::badCount},
        {"huge count", withCount(macroFile("abcd", false), 0x7fffffff), MacroContents::badCount},
        {"count fits exactly", withCount(macroFile("abcd", false), 4), MacroContents::noEnd},
        {"end marker after no keys", macroFile(""), MacroContents::complete},
    };
    for (const Case& c : cases) {
        MacroKeys k = findMacroKeys(c.file.data(), c.file.size());
        EXPECT_EQ(k.contents, c.expected) << c.what;
        // Holds for refused files as well, so offset and count stay within the file whatever the
        // result is.
        EXPECT_LE(k.offset + k.count, c.file.size()) << c.what;
    }
}
