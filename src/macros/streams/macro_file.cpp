/*
 * Builds and reads the fixed macro header, and finds the key bytes in a whole file image. Numbers
 * are stored byte by byte, so the layout does not depend on the machine's byte order. A
 * recording's stream rewrites the count through storeMacroCount whenever its length changes.
 */
#include "macros/streams/macro_file.h"

#include <unistd.h>

#include <cstring>
#include <ctime>

const unsigned char macroStart[macroStartSize] = {0x9A, 0xC4, 'z', 'u', 'b', ' ', 'm', 'a', 'c', 'r', 'o'};
const unsigned char macroEnd[macroEndSize] = {0x9A, 0xC4, 'z', 'u', 'b', ' ', 'e', 'n', 'd'};

namespace {

constexpr unsigned char padding = 0xAF;

void storeLittle(unsigned char* out, uint64_t value, int bytes) {
    // Lowest byte first: 300 in 4 bytes becomes 2C 01 00 00.
    for (int i = 0; i < bytes; i++)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

void storeMacroCount(unsigned char* header, int32_t count) {
    storeLittle(header + macroCountOffset, static_cast<uint32_t>(count), 4);
}

int32_t loadMacroCount(const unsigned char* header) {
    const unsigned char* p = header + macroCountOffset;
    // The top byte is widened to unsigned first, as shifting 0x80 or more by 24 would not fit an
    // int.
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void writeMacroHeader(unsigned char* out, int32_t count) {
    // Padding goes first, so the gaps between the fields written below keep it.
    std::memset(out, padding, macroHeaderSize);
    std::memcpy(out, macroStart, macroStartSize);
    // Six characters of the version, padded with blanks, and a zero byte.
    char version[7] = "      ";
    const size_t n = std::strlen(ZUB_VERSION);
    std::memcpy(version, ZUB_VERSION, n < 6 ? n : 6);
    std::memcpy(out + 16, version, 7);
    storeLittle(out + 30, static_cast<uint32_t>(getpid()), 4);
    storeLittle(out + 38, static_cast<uint64_t>(std::time(nullptr)), 8);
    storeMacroCount(out, count);
}

MacroKeys findMacroKeys(const unsigned char* bytes, size_t size) {
    if (size < macroStartSize || std::memcmp(bytes, macroStart, macroStartSize) != 0)
        return {MacroContents::notMacro};
    const size_t framing = macroHeaderSize + macroEndSize;
    // With both markers present the stored count is not consulted: a file of 64 bytes holds 64 -
    // 59 = 5 keys.
    if (size >= framing && std::memcmp(bytes + size - macroEndSize, macroEnd, macroEndSize) == 0)
        return {MacroContents::complete, macroHeaderSize, size - framing};
    if (size < macroHeaderSize)
        return {MacroContents::badCount};
    const int64_t count = loadMacroCount(bytes);
    // At least 3, so that one key is left after dropping 2. With 60 bytes in all, the largest
    // count accepted is 10.
    if (count < 3 || count >= static_cast<int64_t>(size - macroHeaderSize + 1))
        return {MacroContents::badCount};
    return {MacroContents::noEnd, macroHeaderSize, static_cast<size_t>(count - 2)};
}
