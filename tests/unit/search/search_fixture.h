// Helpers of the search tests: a store over given bytes with a chosen block
// size, the chain of hits a search yields, and brute-force oracles over a
// plain copy of the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/engines/store_search.h"
#include "core/types.h"
#include "harness/temp_dir.h"
#include "search/engines/search_flags.h"
#include "store/file_store.h"
#include "unit/store/store_fixture.h"

using Offsets = std::vector<int64_t>;

// A file with the given bytes opened as a store with block size block.
struct SearchFile {
    SearchFile(const Bytes& bytes, int block) : settings(block) {
        path = dir.write("data", bytes);
        mem = std::make_unique<FileStore>(path.c_str());
    }
    StoreSettings settings;
    TempDir dir;
    std::string path;
    std::unique_ptr<FileStore> mem;
};

// Every hit of a search started at start and continued until NOTFOUND.
inline Offsets allhits(FileStore& mem, uint32_t flags, int64_t start, const std::string& pattern,
                       size_t limit = 1000000) {
    mem.searchflags = flags;
    Offsets hits;
    int64_t h = startsearch(mem, start, reinterpret_cast<const unsigned char*>(pattern.data()),
                                int32_t(pattern.size()));
    while (h != NOTFOUND && hits.size() < limit) {
        hits.push_back(h);
        h = continuesearch(mem);
    }
    return hits;
}

inline unsigned char lowerascii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Every start of pattern in bytes, in ascending order, from start on.
inline Offsets bruteforce(const Bytes& bytes, const std::string& pattern, bool fold,
                          int64_t start = 0) {
    Offsets out;
    const int64_t n = int64_t(bytes.size()), L = int64_t(pattern.size());
    for (int64_t s = std::max<int64_t>(start, 0); s + L <= n; ++s) {
        bool equal = true;
        for (int64_t i = 0; i < L && equal; ++i) {
            unsigned char a = bytes[size_t(s + i)],
                          b = static_cast<unsigned char>(pattern[size_t(i)]);
            equal = fold ? lowerascii(a) == lowerascii(b) : a == b;
        }
        if (equal) out.push_back(s);
    }
    return out;
}
