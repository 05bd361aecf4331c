// The raw regular-expression engines: the expression is matched against the
// file's bytes, block pair by block pair, with glibc's GNU regex engine.
#pragma once

#include <cstdint>

#include "search/engines/engine_result.h"
#include "search/engines/start_scan.h"

class FileStore;

// The syntax bits every expression is compiled with (the classic grep
// syntax: \+ \? \| as operators, [:classes:], no newline in [^...],
// intervals, newline as alternation).
inline constexpr unsigned long searchsyntax = 2822;
// Fewest bytes the expression engines look at as one block: smaller blocks
// are grouped (see regex_search.cpp).
inline constexpr int64_t expressionspan = 2048;

// Compiles length bytes of text into mem.regbuf (made on first use, with
// mem.regs), afresh: with a fastmap, and with the table that folds a-z onto
// A-Z unless casesensitive. Returns true; false with regexerror set to the
// library's message when the expression does not compile.
bool compileexpression(FileStore& mem, const unsigned char* text, int32_t length,
                       bool casesensitive);
// Searches text[0, length) with mem's expression for the first match
// starting at from, from + 1, ... up to to (a lower to searches backwards)
// and ending at or before stop (-1: anywhere in the text); the registers of
// a match go to mem.regs.
// The same result as one re_search over that range, found through the
// possible match starts where they are few. Returns the start, -1 for none,
// -2 on an internal failure of the library.
int findstart(FileStore& mem, const StartBytes& starts, const unsigned char* text, int64_t length,
              int64_t from, int64_t to, int64_t stop = -1);
// Whether mem holds a compiled expression.
bool expressionready(const FileStore& mem);

// Runs from mem.searchpos with the compiled expression; the registers of a
// hit are left in mem.regs. A hit sets searchpos to hit + 1 (forward) or
// hit - 1 (backward). Every match starts in one block and may run on into the
// next one (forward) or to at most one block past the start (backward).
EngineResult forwardexpression(FileStore& mem);
EngineResult backwardexpression(FileStore& mem);
