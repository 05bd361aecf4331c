// The mode bits of FileStore::searchflags and the text of the last failed
// expression compilation, shared by the engines and the search dialog.
#pragma once

#include <cstdint>

inline constexpr uint32_t SEARCH_FORWARD = 1; // towards the end; clear: towards the start
inline constexpr uint32_t SEARCH_CASE = 2;    // case-sensitive; clear: A-Z and a-z match each other
inline constexpr uint32_t SEARCH_REGEX = 4;   // the pattern is a regular expression
inline constexpr uint32_t SEARCH_BOUNDARIES = 8; // hits only on the item grid of the datatype
inline constexpr uint32_t SEARCH_LIST = 16;      // the dialog starts the background hit list
// The pattern is a wildcard hex pattern, bytes then masks (masked_search.h);
// only without SEARCH_REGEX.
inline constexpr uint32_t SEARCH_WILDCARD = 32;
// The low three bits choose one of the eight engines.
inline constexpr uint32_t SEARCH_ENGINE_BITS = SEARCH_FORWARD | SEARCH_CASE | SEARCH_REGEX;

// The library's message for the last expression that failed to compile, or
// null. The dialog shows it and sets it back to null. One per thread: a hit
// list's thread compiles its expression while other editors search.
extern thread_local const char* regexerror;
