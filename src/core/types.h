// Values shared by every subsystem.
#pragma once

#include <cstdint>

// The result of a search with no hit, the failure value of FileStore::getmem
// and FileStore::putmem, and the mark of a selection without anchor: the
// largest signed 64-bit value.
inline constexpr int64_t NOTFOUND = INT64_MAX;
