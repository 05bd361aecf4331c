// The help texts of the Move, Shift and Mark menus and of the cursor keys.
#include "help/help_texts.h"

namespace {

// Holds the key and text pairs for searching, moving, scrolling and marking, and returns them as
// one read-only view. The replace text sends readers to the search entry for the options and
// expression syntax, and this entry points back for the replacement syntax, so a change to either
// has to keep both in step. Numbers in the examples must agree with the rules beside them: 300 is
// 0x012c, which in 2 bytes, low byte first, gives 2c 01, and hex 1fe is 256 + 240 + 14 = 510. The
// ~ delimiter lets clearmarks contain (y/n)" without ending its string.
const BuiltinHelp texts[] = {
    {"search", R"~(Search (Alt-m,s)

Finds bytes or a regular expression (Alt-s); F3 finds the next hit.
Type the text in the Find field (Alt-f) and press Enter. The options:
  Regular expression  the text is an expression (below), not bytes
  Case sensitive      a and A differ; otherwise case is ignored
  Boundaries          only hits that start an item of the column
  Forward             towards the end of the file; else backwards
  Edge file           start at the file's start (or end), not the cursor
  Hex ??              the text is hex bytes, ? any digit: 4D 5A ?? 5?
  List                collect every hit as a mark, in the background,
                      while you go on editing (Alt-k,l lists them)
The datatype the text is typed in:
  Ascii               text, as typed
  Digit               numbers, of the Base and Bytes given to the right:
                      "300" with 2 Bytes finds 2c 01
  (the column's)      in the notation of the active column, and (with
                      a ".") of the record field under the cursor
  Reverse             the bytes of each item the other way round
Set takes the datatype chosen; Convert also rewrites the text typed so
far into it. An empty Find field repeats the last search.

Regular expressions match the bytes (in an Ascii choice) or the text a
column shows (any other choice, forward only):
  .        any character but a line feed
  [abc]    one of a, b, c; [^abc] none of them; [a-f] a range;
           [[:digit:]] [[:alpha:]] [[:space:]] [[:xdigit:]] classes
  *        the item before, any number of times (also none)
  \+       the item before, once or more
  \?       the item before, once or not at all
  \{2,4\}  the item before, 2 to 4 times; \{3\} exactly 3 times
  \|       either the expression before or the one after
  \( \)    a group: \(ab\)* is "", "ab", "abab" ...
  \1..\9   the text a group matched, again
  ^  $     the start and end of a line
  \.  \*   a plain . or *; a backslash makes any special one plain
Examples:
  PK\|MZ                  either signature
  colou\?r                color or colour
  [0-9]\{4\}-[0-9]\{2\}   a date such as 2024-05
  \([a-z]\)\1             a doubled letter
Over a column's notation the items are matched as shown, one blank
apart: in a hex column  ff d8 ff \|89 50 4e  finds JPEG or PNG headers.

Messages:
  Found TEXT          the cursor is on the hit
  Not found TEXT      no hit; the cursor did not move
  Conversion failed   the text is no number of the chosen datatype
  Backward regex search is only supported in ascii
  Searching for TEXT (press s to stop)   in a large file; s stops it
A hit list that runs is stopped by Search: answer s to its question.
Ctrl-C stops a search at once. The options and the datatype chosen are
kept for the next Search, Replace and F3 of this editor. Replace (Alt-r)
uses the same dialog; its help tells how to refer to what an expression
matched.)~"},

    {"nextsearch", R"~(Nextsearch (Alt-m,n)

Finds the next hit of the last search (F3), in the same direction and
with the same options. "No previous search" before the first one.)~"},

    {"gotolastsearchpos", R"~(Not searched (Alt-m,o)

Goes back to where the last search started, or where the next search
will go on from: the part of the file between there and the cursor has
not been searched yet. Handy after moving away from a hit.)~"},

    {"gettopos", R"~(Position (Alt-m,p)

Goes to a position typed in a dialog (Ctrl-P).
  Position   the number, in the base chosen below
  Forward    count towards the end of the file; else backwards
  Edge file  count from the start of the file (or, backwards, from its
             end) rather than from the cursor
  Boundaries keep the items as they are: the cursor goes to the item
             holding the position. Otherwise the position becomes the
             start of an item (the item grid moves with it)
  Hex, Dec, Oct, All   the base of the number; All reads 0x12 as hex,
             012 as octal, 12 as decimal. Choosing another base shows
             the number typed so far in it.
Examples (Forward and Edge file ticked, as at the start):
  1fe with Hex         goes to offset 510
Forward and Edge file cleared, 10 with Dec goes 10 bytes back.
A position past the end goes to the last byte (with the bell);
"No digit" when the field holds no number.)~"},

    {"nextitem", R"~(Next Item (Alt-m,x)

Moves the cursor to the next item of the active column.)~"},

    {"backitem", R"~(Back Item (Alt-m,a)

Moves the cursor to the previous item of the active column.)~"},

    {"beginfile", R"~(Begin file (Alt-m,b)

Moves the cursor to the first byte of the file (Shift-F3).)~"},

    {"endfile", R"~(End file (Alt-m,e)

Moves the cursor to the last byte of the file (Shift-F4).)~"},

    {"beginpage", R"~(Begin Pg (Alt-m,i)

Moves the cursor to the first row of the window (F9).)~"},

    {"endpage", R"~(End Pg (Alt-m,d)

Moves the cursor to the last row of the window (F10).)~"},

    {"middlepage", R"~(Middle Pg (Alt-m, )

Moves the cursor to the middle row of the window (Shift-F7).)~"},

    {"prevpos", R"~(Undo move (Alt-m,m)

Goes back to where the cursor was before (Ctrl-J); up to 49 steps back.)~"},

    {"nextpos", R"~(Redo move (Alt-m,v)

Goes forward again to where Undo move came from (Ctrl-K).)~"},

    {"postotop", R"~(Top (Alt-i,t)

Scrolls the window so that the item under the cursor becomes the first
item of the top row.)~"},

    {"scrollup", R"~(Up (Alt-i,u)

Scrolls the data one row up (Alt-\); the cursor stays on its row.)~"},

    {"edscholldown", R"~(Down (Alt-i,w)

Scrolls the data one row down (Alt-|); the cursor stays on its row.)~"},

    {"scrollitem", R"~(Left item (Alt-i,l)

Scrolls the data one item to the left: each row starts one item later.)~"},

    {"scrollbackitem", R"~(Right item (Alt-i,r)

Scrolls the data one item to the right (Alt-]).)~"},

    {"scrollbyte", R"~(Left byte (Alt-i,f)

Scrolls one byte to the left (Alt-{): the items start one byte later.)~"},

    {"scrollbackbyte", R"~(Right byte (Alt-i,g)

Scrolls one byte to the right (Alt-}): the items start one byte earlier.)~"},

    {"keymark", R"~(Make (Alt-k,m)

Marks the cursor's position (Ctrl-G): at "Mark: Type key" press the key
to name it (any key, F5 too); "Mark made". Goto (Alt-g) and it go back.)~"},

    {"tomark", R"~(Goto (Alt-k,g)

Goes to a mark (Alt-g): at "Goto mark: type key" press the key the mark
was made with; "Goto mark: Unknown key" when no mark has it.)~"},

    {"nextmark", R"~(Next (Alt-k,x)

Goes to the next mark in the order the marks were made (Tab).)~"},

    {"prevmark", R"~(Previous (Alt-k,p)

Goes to the previous mark in the order they were made (Alt-Tab).)~"},

    {"showmarks", R"~(List (Alt-k,l)

Lists the marks (Alt-l), each with the bytes found there when it was
made (in the active column's notation) and its offset; Enter goes to the
one chosen. The hits of a search with List ticked are here too.)~"},

    {"deletemark", R"~(Delete (Alt-k,t)

Lists the marks (Ctrl-D) and deletes the one chosen with Enter; its keys
no longer go anywhere.)~"},

    {"clearmarks", R"~(Clear (Alt-k,c)

Deletes every mark of this editor after asking "Do you really want to
clear all marks? (y/n)"; "N marks deleted".)~"},

    {"savemarks", R"~(Save (Alt-k,s)

Writes the marks to a marks file (*.zubm) chosen in the file dialog.)~"},

    {"readmarks", R"~(Read (Alt-k,r)

Adds the marks of a marks file (*.zubm) chosen in the file dialog; marks
past the end of this file are left out ("N marks: N added, N outside").)~"},

    {"backchar", R"~(Left

Moves the cursor one character to the left (Left, Backspace).)~"},

    {"beginline", R"~(Go to begin line (Home).)~"},
    {"endline", R"~(Goto end line (End).)~"},
    {"linedown", R"~(Down one line (Down).)~"},
    {"lineup", R"~(Up one line (Up).)~"},
    {"nextchar", R"~(Next character. (Right).)~"},
    {"pagedown", R"~(Page down. (Pgdn).)~"},
    {"pageup", R"~(Page up. (Pgup).)~"},
};

}  // namespace

// Returns a view of the table, not a copy; it stays usable for the whole run because the array has
// static storage. The name texts can be the same as in the table of the File and Edit entries
// because each array sits in an unnamed namespace and so belongs to its own source file; moving
// either one out into a shared namespace would make the two names clash. The keys here differ from
// each other and from those in that other table, and a new entry should keep it so, or one key
// would stand for two texts.
std::span<const BuiltinHelp> moveHelp() { return texts; }
