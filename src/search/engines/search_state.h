// SearchState: what an editor remembers of its last search. The datatype
// searched, its item grid and where a hit sits in the record are the
// engines' (editor_search.h); the texts typed into the search dialog are the
// dialog's, kept for the next search, the replace loop and the messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datatypes/screen_part.h"

class ItemTable;

struct SearchState {
    // A copy of the datatype of the last search; replaced by each new one.
    std::unique_ptr<ScreenPart> searchpart;
    // Item size in bytes for the boundaries filter; 0 = not computed yet.
    // (32 bits: an item may be larger than a 16-bit count.)
    int32_t searchstep = 0;
    // Required remainder of a hit offset modulo searchstep, 0 <= phase < step.
    int32_t searchphase = 0;
    // Bytes from the start of the record in the current column to the
    // searched datatype; the cursor goes on hit - searchrecordoffset.
    int32_t searchrecordoffset = 0;
    // The items of searchpart that hold a match of the last datatype-text
    // expression, when it is a literal a table can answer (item_table.h);
    // null: every item's text is searched.
    std::shared_ptr<const ItemTable> itemtable;

    uint32_t edgefile = 0;   // searches start at an edge of the file
    std::string searchtext;  // the search text as typed, for the messages
    // The replacement: bytes, or for an expression the text with & and \1..\9.
    std::vector<unsigned char> replacedata;
    std::string replacetext;  // the replacement as typed, for the question
};
