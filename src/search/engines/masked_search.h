// The masked byte search: a hex pattern in which "?" stands for any nibble
// and "??" for any byte ("4D 5A ?? ?? 50 45", "7?ff"). Each pattern byte has
// a mask of the bits that must match; a window matches where every byte
// ANDed with its mask equals the pattern byte. Forwards and backwards, by
// the same block walk and vector window scan as the exact byte search.
//
// Through the search functions of the store and the editor (startsearch,
// findfirst, the hit list), which take one byte string, a masked pattern of
// L bytes travels as 2L bytes: the L pattern bytes, then the L masks. It is
// chosen by SEARCH_WILDCARD in mem.searchflags (and SEARCH_REGEX clear).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search/engines/engine_result.h"

class FileStore;

// Reads a wildcard hex pattern: hex digits and '?' in pairs, a byte each,
// blanks allowed between the pairs. Writes the encoded form (the bytes, then
// the masks) to out, which holds capacity bytes, and returns its length 2L;
// 0 when the text is empty, holds anything else, has an odd number of digits
// or needs more than capacity bytes.
int32_t parsemaskedhex(const char* text, int32_t n, unsigned char* out, int32_t capacity);
// The hex text of an encoded pattern (length 2L), "??"/"?" for the masked
// digits, a blank between bytes: what parsemaskedhex reads back.
std::string formatmaskedhex(const unsigned char* encoded, int32_t length);

// Keeps the encoded pattern (length 2L bytes, L >= 1) as mem.searchdata (the
// bytes, each already ANDed with its mask) and mem.searchmask. False when
// length is odd or below 2.
bool storemaskedpattern(FileStore& mem, const unsigned char* encoded, int32_t length);

// The pattern the store keeps, as a new search takes it: for a masked search
// encoded (the bytes, then the masks, all bits kept when the last search had
// none), else the bytes.
std::vector<unsigned char> storedpattern(const FileStore& mem, bool masked);

// Run from mem.searchpos with the stored pattern and mask. A hit sets
// searchpos to hit + 1 (forward) or hit - 1 (backward); forward searches
// also leave in searchpos how far the scan got. Cost: one pass over the
// blocks, sixteen windows tested at a time where the processor has 16-byte
// vectors; memory one block plus the pattern length.
EngineResult forwardmasked(FileStore& mem);
EngineResult backwardmasked(FileStore& mem);
