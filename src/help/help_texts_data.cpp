// The help texts of the Data and Type menus: columns, records and filters.
#include "help/help_texts.h"

namespace {

// Each entry pairs a procedure name with a raw string, where quotes, line breaks and leading
// blanks count as typed and only )~" ends the text. The name must be spelled as in the procedure
// table: helpIndex looks it up there, and a text whose name is not found can be reached by that
// name only. A repeated name replaces the earlier text. Keep the numbers in the examples adding up
// when editing: the DOS date is 7 + 4 + 5 = 16 bits, the FAT entry 8 + 3 + 1 + 10 + 2 + 2 + 2 + 4
// = 32 bytes.
const BuiltinHelp texts[] = {
    {"nextmode", R"~(Next (Alt-d,n)

Makes the column to the right the active one (F8), the one typing goes to.)~"},

    {"prevmode", R"~(Prev (Alt-d,v)

Makes the column to the left the active one (F7).)~"},

    {"removemode", R"~(Remove (Alt-d,r)

Removes the active column, or in a record the field under the cursor
(Ctrl-V). Removing the last column leaves a text column.)~"},

    {"zoommode", R"~(Full (Alt-d,f)

Shows only the active column (Ctrl-F); Ctrl-F again shows them all.)~"},

    {"tosubscreen", R"~(Goto the data screen corresponding to the number you type after this command. 
Ctrl-W Ctrl-W then 0 makes the first column active, 1 the second, ...)~"},

    {"addunsigned", R"~(Unsigned (Alt-d,i)

Adds a column of unsigned numbers after the active one. The dialog asks:
  Hex, Dec, Oct, Bin  the base: 16, 10, 8 or 2
  Custom              any other base from 2 to 36 (digits then letters)
  Nr bytes            the bytes of each number: any size, a 16-byte
                      number is shown as whole as a 1-byte one
The bytes are read with the lowest first (little-endian); add Reorder
(Alt-y,o) for big-endian numbers. Type over a number in its own base to
change its bytes; a digit the base does not have rings the bell.
Example: Dec with 4 bytes shows the bytes 01 00 00 00 as 1.
"Can't change to N bytes" when the number would not fit the screen.
The dialog proposes the base and size of the active datatype. Config
(Alt-y,g) changes them later, Misc (Alt-y,s) the column's label.)~"},

    {"naarASCII", R"~(Ascii (Alt-d,a)

Adds a text column after the active one. The dialog asks:
  No print    the character shown for bytes that are not printable
  Strict      only 32 to 126 are printable
  +161-255    also the bytes from 161 to 255 (Latin-1 letters)
  +128-255    every byte from 128 to 255
  Nr bytes    the characters of each item (1 for plain text)
Typing a character writes its byte. "Too big for screen" when the item
does not fit the window.)~"},

    {"emptycontain", R"~(Empty (Alt-d,y)

Adds a column that shows no value: "Show as" is its text, "Nr bytes" the
bytes it stands for. In a record it keeps the place of unused bytes.)~"},

    {"copymode", R"~(Clone (Alt-d,c)

Adds a copy of the active column, filters and records included, after it.)~"},

    {"addSigned", R"~(Signed (Alt-d,s)

Adds a column of signed (two's complement) numbers after the active one;
the dialog asks their base (Base nr, 10 for decimal) and size (Nr bytes).)~"},

    {"addFloat", R"~(Float (Alt-d,o)

Adds a column of floating point numbers after the active one. The dialog
chooses the size:
  float             4 bytes, IEEE 754 single precision, about 7 digits
  double            8 bytes, double precision, about 16 digits
  long double (12)  the x87 extended precision, stored in 12 bytes
  long double (16)  the same, stored in 16 bytes
The bytes are read lowest first, as the processor stores them; add
Reorder (Alt-y,o) for big-endian data.
Type over the shown number with digits, '.', '-', '+' and 'e':
  3.5     -1e-10     6.02e23
"Can't change to N bytes" when the column would not fit the window.)~"},

    {"addBitFlags", R"~(BitFlags (Alt-d,b)

Adds a column that shows the bits of each item (1 to 8 bytes, lowest
byte first) as named flags: from the highest labelled bit down, the label
of every bit that is set, and for a clear bit as many Not char characters
as its label is long. Good for flag words: permissions, attributes.

The dialog:
  Flags      the list of flags: each a bit number and its label
  Bit        the number of the bit (0 is the lowest bit of the item)
  Label      the text shown when the bit is set
  Add        adds Bit with Label to the list; Del removes the flag
             under the list's cursor
  Bytes      the size of the item in bytes
  Between    the text written between two labels
  Not char   the character shown for each character of a clear label
  Order      ticked: each label has its fixed place, so typing over a
             place sets or clears that bit; clear: labels may be typed
             in any order
  Ok         makes the column; Cancel leaves everything as it was

Example, the mode bits of a 2-byte field:
  Bit 8 r, Bit 7 w, Bit 6 x, Not char -, Between empty
  shows 0x01c0 as rwx and 0x0180 as rw-

Typing in the column: type a flag's label over its place to set the bit,
Not chars to clear it. bitflagconfig changes the settings later; they are
written to datatype files (Alt-y,w) with the column.
"Adding BitFlags failed" when the column does not fit the window.)~"},

    {"bitfielder", R"~(Bitfield (Alt-d,e)

Splits the datatype under the cursor into fields of bits: a record whose
fields each take some of the item's bits, shown in any datatype (an
unsigned number of 3 bits, a flag of 1 bit). The menu:
  New          a new set of bit fields around the datatype
  Change Bits  the bits of the field under the cursor
Example: a 2-byte DOS date as year 7 bits, month 4 bits, day 5 bits.
Typing into a field changes only its bits.)~"},

    {"translate", R"~(Translate (Alt-d,l)

Shows values as labels: a table of value -> text, such as 1 -> "ELF32",
2 -> "ELF64", for fields that hold a code. The menu:
  New     a new table for the datatype under the cursor
  Change  the table of the value labels under the cursor
  Use     writes the value of a label chosen from the list
The dialog:
  From    a value, typed in the datatype's notation
  To      its label
  Add     adds From -> To to the Assignments; Del removes one
  Default the label of every value the table does not hold (empty
          shows the value itself)
  Type    the datatype the values are typed and shown in
  Ok      makes the table; Cancel leaves things as they were
Typing a label (or its first letters) over the shown one writes its
value. Example: a 1-byte field with 0 -> no, 1 -> yes shows "yes"
where the byte is 1; typing "n" writes 0.
Tables are written to datatype files (Alt-y,w) with the column.)~"},

    {"listtypes", R"~(List (Alt-d,t)

Lists every datatype zub knows ("Data Types"); Enter adds a column of the
one chosen, after asking for its settings. Composed makes a record.
UTF-8, UTF-16LE and UTF-16BE show text of any script, a character on
the cell of its first byte, broken sequences as the noprint character;
typed characters are stored in the column's encoding.
F1 in the list shows this help.)~"},

    {"reorderunit", R"~(Reorder (Alt-y,o)

Reverses the order of the bytes of the datatype under the cursor, in
units of "Order unit" bytes: 1 turns a 4-byte number big-endian (the
bytes 00 00 00 01 show as 1), 2 swaps the two 16-bit halves of a 32-bit
value. The unit must divide the item's size. Reorder again, or Rm filter
(Alt-y,m), takes it back.)~"},

    {"duplicate", R"~(Duplicate (Alt-y,i)

Hands the datatype under the cursor several copies of the same bytes, so
one stretch of the file can be seen several ways at once (like a union
in C): asks "Duplicate how many times? " (2 or more).

Example: Duplicate 2 on a record of 8 bytes, made of a 4-byte hex field
and a 4-byte text field, feeds both fields the same 4 bytes of the file:
each item shows as a number and as text at once.

The size of the datatype must be divisible by the count:
  "User Error: 4 (sizeof hex) not divisible by 3"
  "User Error: 1 smaller then 2"
A change typed into any of the copies reaches the file. Rm filter
(Alt-y,m) takes it away.)~"},

    {"addskip", R"~(Skip (Alt-y,k)

Leaves out bytes: after every "After" bytes of the file, "Skip" bytes
are not shown. The datatype under the cursor then sees only the bytes
kept, packed together.

  After (num)  the bytes kept in every group
  Skip  (num)  the bytes dropped after them

Examples:
  After 2, Skip 2 over a 2-byte column of a stereo 16-bit sound file
  shows only the left channel.
  After 512, Skip 16 hides the 16 spare bytes after every 512-byte
  sector of a raw flash dump.

The bytes skipped are never changed by typing. "Can't add filter" when
the sizes do not fit the datatype (its size must be a multiple of
After). Rm filter (Alt-y,m) takes the filter away.)~"},

    {"rmlastfilter", R"~(Rm filter (Alt-y,m)

Removes the last filter added to the datatype under the cursor (Reorder,
Duplicate, Skip, Bitfield, Translate); the bytes are shown as before it.)~"},

    {"repeatcontain", R"~(Repeat (Alt-y,p)

Repeats the datatype under the cursor: asks "Nr Repeat" and makes an item
of that many of it, as an array in a record. A repeat is changed the
same way. "Filter or so in the way" when it cannot be done.)~"},

    {"datatypeconfig", R"~(Config (Alt-y,g)

Opens the settings dialog of the datatype under the cursor (its base,
its bytes, its characters...); "Nothing to configure for NAME" when it
has none.)~"},

    {"dataconfig", R"~(Misc (Alt-y,s)

Changes the settings every datatype has:
  Label       the name shown on the message line when the cursor is in
              the datatype (and written in datatype files)
  Apart       the blanks between two items of the datatype
  Spaceafter  the blanks after the datatype inside a record
  Conf        the datatype's own settings as text, as datatype files
              hold them: base and bytes of a number, the flags of
              BitFlags, and so on
Example: a record of a 2-byte and a 4-byte number reads better with
Spaceafter 2 on the first field.
A Label may not hold a double quote.)~"},

    {"savedatatype", R"~(Write Type (Alt-y,w)

Writes the datatype under the cursor (o) or every column (a) to a
datatype file (*.zubda) in the datatype directory; Read Type reads it.
A label holding a double quote cannot be written.)~"},

    {"readcontain", R"~(Read Type (Alt-y,d)

Reads a datatype file (*.zubda), asking whether it becomes a field of the
record under the cursor (a) or a column of its own (s).)~"},

    {"newcontain", R"~(Sub (Alt-y,u)

Wraps the datatype under the cursor into a new record ("Composed"), so
that fields can be added beside it: "Made composed around NAME".

A record shows several datatypes side by side for each item: a file
header, a table entry, a C struct. Build one like this:
  1. Start on a column of the first field's datatype, say a 4-byte
     decimal (Alt-d,i).
  2. Sub (Alt-y,u) makes it a record of one field.
  3. Add the next fields with their procedures (Alt-d,i, Alt-d,a...):
     the settings dialog offers "Add field" (into the record, after the
     field under the cursor) or "Separate" (a column of its own).
  4. Repeat (Alt-y,p) repeats a field (an array) or the whole record.
The message line names the field under the cursor. Move between fields
with the cursor keys; Alt-; (Parent) makes the whole record active,
Alt-: (Child) the field under the cursor again.

Example, an entry of a FAT directory (32 bytes):
  Ascii 8 bytes (name), Ascii 3 (extension), Unsigned hex 1
  (attributes), Empty 10, Unsigned dec 2 (time), dec 2 (date),
  dec 2 (cluster), dec 4 (size)
Write Type (Alt-y,w) saves the record for later use.
Levelout (Alt-y,v) takes a level away again, Stretch (Alt-y,r) moves a
field into the record on its left.)~"},

    {"stretchcontain", R"~(Stretch (Alt-y,r)

Moves the datatype under the cursor into the record on its left, as its
last field: "added to left composed". It must sit in a record, with a
record on its left:
  "No parent found"              it is a column of its own
  "Parent not composed"          its parent is no record
  "No left sibling"              nothing is on its left
  "Left sibling isn't a composed"
Levelout (Alt-y,v) does the opposite.)~"},

    {"levelout", R"~(Levelout (Alt-y,v)

Takes one level of records away around the datatype under the cursor:
the fields of the record become fields of the record around it (or, for
a record that is a column with one field, that field the column). A
repeat inside a repeat multiplies the counts. "Leveled out NAME".
"Can only levelout modes with children" when the active datatype is no
record: Parent (Alt-;) first.)~"},

    {"uplevel", R"~(Parent (Alt-y,t)

Makes the record around the active datatype active (Alt-;): the whole
record is then typed into, configured, removed or repeated.)~"},

    {"downlevel", R"~(Child (Alt-y,c)

Makes the field under the cursor active again (Alt-:), inside the active
record.)~"},
};

}  // namespace

// The span takes its length from the array type, so a new entry needs no count changed anywhere.
// The array has static storage, so the span and the text pointers in it stay valid for the whole
// run. builtinHelp relies on this: it copies the name and text pointers into its joined table, not
// the characters. It places this group after the move texts and before the tools texts, and the
// order of the entries here is kept within the group.
std::span<const BuiltinHelp> dataHelp() { return texts; }
