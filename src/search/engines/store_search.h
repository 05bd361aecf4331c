// The store's side of searching: the entry points every search goes through.
// The engines keep their state in the store's search fields (searchflags,
// searchpos, the pattern, the compiled expression and its registers).
#pragma once

#include <cstdint>

class FileStore;

// Stores start in mem.searchpos and a copy of the pattern (folded to lower
// case for a case-folding byte search), prepares the engine chosen by the low
// three bits of mem.searchflags (skip table, or compiled expression) and runs
// it. Returns the offset of the hit's first byte; NOTFOUND when there is none,
// when the search was stopped from the keyboard or when the expression did
// not compile (regexerror then holds the library's text).
int64_t startsearch(FileStore& mem, int64_t start, const unsigned char* pattern, int32_t length);
// Runs the engine of the current mode bits again from mem.searchpos with what
// the last start prepared; nothing is rebuilt. Results as startsearch.
int64_t continuesearch(FileStore& mem);
// Prepares the datatype-text engine: compiles the expression (folding case
// unless SEARCH_CASE), stores start in mem.searchpos and the pattern. Returns
// 0, or -1 with regexerror set.
int compiletextregex(FileStore& mem, int64_t start, const unsigned char* pattern, int32_t length);
