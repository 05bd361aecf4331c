// The byte search engines: the pattern is a byte string, found forwards or
// backwards, exactly or folding the ASCII letters. They read the store only
// through getblock, one block at a time, and skip with a 256-entry table.
#pragma once

#include <cstdint>
#include <cstring>

#include "search/engines/engine_result.h"

class FileStore;

// Builds mem.skiptable for the pattern stored in mem.searchdata
// (mem.searchlen bytes, already folded to lower case when folding).
void buildforwardskip(FileStore& mem, bool fold);
void buildbackwardskip(FileStore& mem, bool fold);

// Whether the engines test windows with the skip loop rather than the
// vector scan (window_scan.h); true where there is no vector scan. Tests set
// it to compare the two.
extern bool useskiploop;

// The lower-case form of an ASCII byte; every other byte is itself.
inline unsigned char foldbyte(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Whether the L bytes at text equal the pattern, the text folded to lower
// case first when fold is set (the pattern is folded already).
template <bool fold>
bool windowequal(const unsigned char* text, const unsigned char* pattern, int32_t L) {
    if constexpr (!fold) {
        return std::memcmp(text, pattern, size_t(L)) == 0;
    } else {
        for (int32_t i = 0; i < L; ++i)
            if (foldbyte(text[i]) != pattern[i])
                return false;
        return true;
    }
}

// Runs from mem.searchpos with the prepared table and pattern. A hit sets
// searchpos to hit + 1 (forward) or hit - 1 (backward). Forward searches also
// leave in searchpos how far the scan got after each block. Cost: one pass
// over the blocks from the start, skipping up to the pattern length per test;
// memory one block plus the pattern length.
EngineResult forwardbytes(FileStore& mem, bool fold);
EngineResult backwardbytes(FileStore& mem, bool fold);
