// The macro file (*.zubk), also the layout of a recording's mapped file
// (which lacks the end marker). Little-endian; padding bytes are 0xAF.
//   0  11  start marker 0x9A 0xC4 "zub macro"
//  11   5  padding
//  16   7  version of the writer, 6 characters and a zero byte
//  23   7  padding
//  30   4  process id of the writer
//  34   4  padding
//  38   8  time of writing, seconds since 1970
//  46   4  number n of key bytes, signed
//  50   n  the key bytes, 255 marking a pause
//  50+n 9  end marker 0x9A 0xC4 "zub end"
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t macroHeaderSize = 50;
inline constexpr size_t macroCountOffset = 46;
inline constexpr size_t macroStartSize = 11;
inline constexpr size_t macroEndSize = 9;
extern const unsigned char macroStart[macroStartSize];
extern const unsigned char macroEnd[macroEndSize];

// Writes a header for count key bytes into out (macroHeaderSize bytes).
void writeMacroHeader(unsigned char* out, int32_t count);
void storeMacroCount(unsigned char* header, int32_t count);
int32_t loadMacroCount(const unsigned char* header);

// What a macro file's contents hold.
enum class MacroContents {
    notMacro,   // no start marker
    complete,   // start and end marker: keys are known
    noEnd,      // no end marker, a usable count: keys known after asking
    badCount,   // no end marker and a count that cannot be right
};

struct MacroKeys {
    MacroContents contents;
    size_t offset = 0; // where the key bytes start
    size_t count = 0;  // how many there are
};

// Finds the key bytes in size bytes of a macro file. Never points outside
// them, however damaged they are. Without an end marker the last 2 counted
// bytes (the end of an interrupted recording) are left out.
MacroKeys findMacroKeys(const unsigned char* bytes, size_t size);
