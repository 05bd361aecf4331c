// Classifying one region of a file store for the overview strip without
// reading it whole: a region of up to wholeregionbytes is read whole, a
// larger one in samplecount samples of samplebytes spread evenly over it,
// the first at its start and the last at its end. Holes of a sparse file
// (where the store can tell them, FileStore::nextdata) count as zeros and
// are never read, so a region that is one hole costs one system call.
#pragma once

#include <cstdint>
#include <functional>

#include "overview/byte_class.h"

class FileStore;

inline constexpr int64_t wholeregionbytes = 256 * 1024;
inline constexpr int samplecount = 16;
inline constexpr int64_t samplebytes = 4096;

// The class of mem's bytes [begin, end). Each read is one getmem of at most
// samplebytes, checked against cancelled before it: unknown when cancelled
// said to stop. Samples that cannot be read are left out; unreadable when
// no byte could be read. Safe on a thread other than the store's owner.
ByteClass sampleregion(FileStore& mem, int64_t begin, int64_t end,
                       const std::function<bool()>& cancelled);
