// The editor's side of searching: the first and the next search of a
// datatype, the boundaries filter that keeps only hits on the item grid, and
// the expression search over the text a datatype shows for the file's items.
// They are functions over the editor's file store and its search fields so
// that the editor's procedures (and the hit-list thread) call them with a
// SearchContext; nothing here touches the terminal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "datatypes/screen_part.h"
#include "search/engines/search_state.h"

class FileStore;

// What the search functions need of the editor, taken when the search
// starts (so that the hit-list thread holds no reference to a column).
struct SearchContext {
    FileStore& mem;
    SearchState& state;
    int32_t columnbytes;         // filebytes of the current column's datatype
    int64_t screenstart;         // file offset of the first byte on the screen
    std::string_view searchtext; // the search text as the user typed it
    // Shows a text on the message line; may be empty (no messages).
    std::function<void(const char*)> message;
};

// Whether part is a plain ASCII column: type Ascii, one byte, no filters.
// Expressions on any other datatype are matched against its text.
bool plainascii(const ScreenPart& part);

// First search of part from start: an expression on a datatype other than
// plain ASCII runs over the datatype's text (with ctx.searchtext as the
// expression), everything else through mem.startsearch with pattern. With
// SEARCH_BOUNDARIES the grid is taken from the current column and only hits
// on it count. Returns the hit offset or NOTFOUND.
int64_t findfirst(SearchContext& ctx, const ScreenPart& part, int64_t start,
                  const unsigned char* pattern, int32_t length);
// The next hit of the last search from mem.searchpos; NOTFOUND when there is
// none (or no previous search).
int64_t findnext(SearchContext& ctx);

// Compiles the expression for the datatype-text search and runs it from
// start. An empty pattern, or one that does not compile ("failure" shown,
// regexerror set), gives NOTFOUND.
int64_t textsearchstart(SearchContext& ctx, ScreenPart& part, int64_t start,
                        const unsigned char* pattern, int32_t length);
// The datatype-text search from mem.searchpos: every shift of the item grid
// is tried (one shift on the boundaries grid) and the smallest offset wins;
// mem.regs then holds that match's registers. Cost: each byte is converted to
// text once per shift, a chunk of about one block at a time.
int64_t textsearch(SearchContext& ctx, ScreenPart& part);
// Item-by-item variant for a boundaries step that differs from the
// datatype's item size: tests the text of one item at start, start + step...
int64_t textsearchaligned(SearchContext& ctx, int64_t start, ScreenPart& part);
