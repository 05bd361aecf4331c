// Item tables: the datatype-text search of a plain literal, decided item by
// item without making text. A literal without blanks can only match inside
// the text of one item (the items are kept apart by blanks), so whether an
// item holds a match depends on its bytes alone. The table answers that for
// every value at once: a bit per value for items of one or two bytes (any
// datatype, filters included), for an unsigned number (Digit) of up to
// eight bytes the few values whose digits hold the literal, or for a record
// whose members' texts are kept apart by blanks the tables of its members. The search then
// tests the items at every offset with a load and a lookup instead of
// formatting each of them once per shift of the item grid.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datatypes/screen_part.h"

class ItemTable {
  public:
    // Whether the item of itembytes() bytes at item holds a match. Items
    // of more than two bytes are read eight bytes at a time: at least
    // eight bytes must be readable at item.
    bool matches(const unsigned char* item) const {
        if (!fields.empty()) return matchesfields(item);
        const unsigned low = bytes == 1 ? item[0] : unsigned(item[0]) | unsigned(item[1]) << 8;
        if (!((bits[low >> 6] >> (low & 63)) & 1)) return false;
        return bytes <= 2 || matcheslarge(item);
    }
    int itembytes() const { return bytes; }
    // When items of more than two bytes match for one value only: true, with
    // its itembytes() bytes (as in the file) in pattern. The items that
    // match are then the places of a byte pattern, for a byte scan.
    bool onlyvalue(unsigned char* pattern) const;

  private:
    bool matcheslarge(const unsigned char* item) const;
    bool matchesfields(const unsigned char* item) const;
    friend struct ItemTableBuilder; // item_table.cpp
    int bytes = 0;
    // One or two bytes: bit v set when value v matches; larger: bit v set
    // when the low two bytes of a matching value are v.
    std::vector<uint64_t> bits;
    std::vector<uint64_t> values; // larger: the matching values, ascending
    std::vector<uint64_t> filter; // larger: bit (hash of v) set for each of values
    // A record: the table of each member with its byte offset in the item;
    // the item matches when one of them does.
    struct Field {
        int offset;
        std::unique_ptr<ItemTable> table;
    };
    std::vector<Field> fields;
};

// Whether the datatype-text engine uses item tables where they apply
// (true); tests clear it to compare with the text of every item.
extern bool useitemtables;

// The table for the expression of length bytes over part's text, folding
// a-z onto A-Z unless casesensitive; null when it does not apply: the
// expression is more than ordinary characters or holds a blank, the
// datatype keeps no blank between items, or its values are too many to
// enumerate. Cost: formats up to 65,536 items.
std::unique_ptr<ItemTable> builditemtable(ScreenPart& part, const unsigned char* expr,
                                          int32_t length, bool casesensitive);
