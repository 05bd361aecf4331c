// Reading numbers from conf texts. Conf texts come from datatype files, so
// they may hold anything: these readers never read past the terminating zero
// and never overflow, whatever the digits.
#pragma once

#include <cstdint>

// A decimal number, optionally signed, at p (after blanks). Sets ok when a
// digit was read; the value is clamped to the int32 range. p moves past it.
int32_t confdecimal(const char*& p, bool& ok);
// A hexadecimal number at p, no sign. Sets ok when a digit was read and the
// value fits in limit; p moves past all the digits.
uint32_t confhex(const char*& p, uint32_t limit, bool& ok);
// Value of a hexadecimal digit, -1 for any other character.
int hexvalue(int c);
