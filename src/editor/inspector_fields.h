// The values the inspector shows for the bytes at the cursor: what each
// field reads (its size, kind and byte order), its text, and the bytes a
// text typed for it stands for. Every value is written and read by the
// datatype that shows such numbers in a column (Digit, Signed, Float,
// Time_t in UTC, the UTF-8 decoder), big-endian fields through a Reverse
// filter, so the inspector and the columns always agree.
#pragma once

#include <span>
#include <string>

enum class FieldKind { unsignednumber, signednumber, floating, time, utf8 };

struct InspectorField {
    const char* name;  // in the chooser and the dialog: "u16 be"
    const char* label; // on the inspector's rows: "u16"
    FieldKind kind;
    int bytes; // bytes read; for utf8 the most a character takes
    bool bigendian;
    int width; // cells the widest text takes
};

// Every field, in the order of the chooser.
std::span<const InspectorField> inspectorfields();

// The text field i shows for the bytes at the cursor, of which available
// (at most 8) exist before the end of the file: "-" when the value runs
// past the end. Numbers without their leading zeros, times with single
// blanks; utf8 the character and its code point ("é U+00E9"), the
// no-print mark alone when the bytes start no valid character. cells
// returns the terminal cells the text takes.
std::string inspectortext(int i, const unsigned char* bytes, int available, int& cells);

// Result of parseinspectortext: the bytes a text stands for, or why none.
struct ParsedValue {
    int count = 0; // bytes in out, 0 when refused
    unsigned char out[8] = {};
    std::string error; // the message for a refusal
};

// Reads text typed for field i. current holds the bytes there now (the
// field's size; a utf8 character may take fewer). Refuses a text that is
// not a value of the field's kind, and a value the field cannot hold
// (300 for u8, 1e39 for f32, a date before 1970 for time32).
ParsedValue parseinspectortext(int i, const std::string& text, const unsigned char* current);
