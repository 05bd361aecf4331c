#include "help/inspector_help.h"

namespace {

const char toggleHelp[] =
    "Inspector (Alt-w,i)\n"
    "\n"
    "Shows or hides the value inspector: rows below the data of this window\n"
    "that show the bytes at the cursor read as\n"
    "  u8 s8      the byte, unsigned and signed\n"
    "  utf8       the UTF-8 character starting there and its code point\n"
    "             (the no-print mark alone when no character starts there)\n"
    "  u16 .. s64 unsigned and signed numbers of 2, 4 and 8 bytes\n"
    "  f32 f64    float and double\n"
    "             each on a row \"le\" (least significant byte first) and\n"
    "             a row \"be\" (most significant byte first)\n"
    "  time32     seconds since 1970 in 4 bytes (unsigned), in UTC\n"
    "  time64     the same in 8 bytes\n"
    "A value that runs past the end of the file shows \"-\". The values follow\n"
    "the cursor. The data rows make room for the inspector and take the\n"
    "rows back when it is hidden; each window has its own, so two files\n"
    "shown one above the other can be compared value by value. In a window\n"
    "narrower than 80 columns the rows wrap, and rows that would leave fewer\n"
    "than three data rows are not shown.\n"
    "Edit value (Alt-V) types a new value for one of the fields.\n";

const char editHelp[] = "Edit value (Alt-w,v)\n"
                        "\n"
                        "Writes a value typed for one of the inspector's fields at the cursor.\n"
                        "A list shows every field with its value now: choose one with the\n"
                        "arrows (or type its first letters) and Enter, then type the value:\n"
                        "  a decimal number for u8 .. s64: 300 is refused for u8, -1 for u16\n"
                        "  a number for f32 and f64 (1.5, -2e10, inf, nan); one too large for\n"
                        "  the size is refused\n"
                        "  a time in UTC as the inspector shows it for time32 and time64:\n"
                        "  Thu Jan 1 00:00:00 1970 (time32 holds 1970 to 2106)\n"
                        "  for utf8 one character (a letter, a digit, a sign) or the code point\n"
                        "  of any character: U+20AC for the euro sign\n"
                        "The bytes are written over those at the cursor, in the field's byte\n"
                        "order, as one change that Undo (Alt-e,u) takes back; they must fit\n"
                        "before the end of the file. Refused in read-only mode.\n";

const BuiltinHelp texts[] = {
    {"toggleinspector", toggleHelp},
    {"editvalue", editHelp},
};

} // namespace

std::span<const BuiltinHelp> inspectorHelp() {
    return texts;
}
