// Comparison of byte strings with a readable report: where they first
// differ, how many bytes differ, and a hex dump of both around that place.
#pragma once

#include "harness/temp_dir.h"

#include <gtest/gtest.h>

// Success when the bytes are equal; otherwise the report as the message.
::testing::AssertionResult sameBytes(const Bytes& expected, const Bytes& actual);

// Hex dump lines "offset: hex  |text|" of bytes[from, from + count).
std::string hexDump(const Bytes& bytes, size_t from, size_t count);
