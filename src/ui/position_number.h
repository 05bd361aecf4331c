// Numbers of the position dialog: read and written in base 16, 10, 8, or
// 0 for "by prefix" (0x hexadecimal, 0 octal, otherwise decimal).
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the number at the start of text (leading blanks skipped; in base 16
// and by prefix an 0x may lead). Stops at the first character that is not a
// digit of the base; a value beyond the largest signed 64-bit number reads
// as that number. Returns false when no digit was read (a sign is no digit).
bool readPositionNumber(const char* text, int base, int64_t* value);
// Writes value (as unsigned) into out: %llx, %llu, %llo, and %llu by prefix.
void writePositionNumber(char* out, std::size_t size, int64_t value, int base);
