// The help texts of the File and Edit menus.
#include "help/help_texts.h"

namespace {

// Pairs a short key with the text to show for it, one entry per command, and hands the whole table
// out as a view. Each text is a raw string, so line breaks, blank lines and leading spaces reach
// the reader exactly as typed here; indenting a text to match the code would change it.
// Backslashes also stay as they are: in an ordinary literal the \1 of the replace text would
// become a single byte of value 1. The ~ in the delimiter is needed because texts such as saveas
// contain (y/n)", whose )" would end a plain R"( string early.
const BuiltinHelp texts[] = {
    {"emptyfile", R"~(New (Alt-f,n)

Opens a new, untitled editor (Untitled1, Untitled2, ...) holding one zero
byte. Type into it, extend it, and save it with Save as (Alt-f,a).)~"},

    {"addfile", R"~(Open (Alt-f,o)

Opens another file or disk device in a new editor, chosen in the file
dialog (Ctrl-O). The new editor becomes current and is shown below the
others; Alt-w,l lists the open editors, F5/F6 go to the previous/next.

The file dialog: Files (Alt-f) and Directories (Alt-d) list what matches
the Name (Alt-n) pattern, which may hold wildcards (*.bin). Tab moves
between them, Enter on a directory enters it, on a file opens it. A name
that matches nothing is taken as it is typed. The line below the lists
shows the size, flags and time of the entry under the cursor.

A file that is already open (by this name or another link to it) is not
opened twice: its editor becomes current with "Link to NAME is already
opened". Empty files are refused ("Why edit zero sized files?").
Device names such as /dev/sdb or /dev/loop0 open the whole disk.)~"},

    {"selectdisk", R"~(Raw edit of disk drives.

Lists the disks and partitions of the machine (from /sys/block), each with
its size in bytes, the kind of drive (FIXED, REMOVABLE, CD/DVD, RAMDISK,
FLOPPY), its file system and label, and what concerns it: "mounted on
DIR", "read-only", "in use by dm-0", or what is wrong with it (a device
you may not read shows the system's reason). Move to a line, or type the
start of its name, and press Enter: the device opens in a new editor, the
whole device from its first byte to its last, read-only until Read only
(Alt-t,e) allows changes. Escape opens nothing.

Editing a disk:
- Reading a disk and writing it back needs the rights of its device file:
  usually root, or membership of the disk group. A device you may read
  but not write opens for viewing; a save then tells the system's reason
  and keeps your changes.
- Only the blocks you change are written, in place, when you save (F2),
  in whole sectors of the device; nothing reaches the disk before that.
- When a file system of the disk, or of one of its partitions, is mounted
  or the device is in use by another one, saving asks first: the kernel
  may overwrite your writes, or you its data. Unmount first, or work on a
  copy made with dd.
- A device's size cannot change: Extend and Truncate are refused.
- Undo (Ctrl-U) works as for files until you save; after saving, the old
  bytes are gone from the disk.

Example: repairing a boot sector.
  Alt-f,d, choose /dev/sdb   the whole disk, offset 0 is sector 0
  Alt-t,e                    allow changes
  Ctrl-P 1fe Enter           go to offset 0x1FE
  55 AA                      type the signature in the hex column
  F2                         save the changed block

A device can also be opened by name: zub /dev/sdb.)~"},

    {"filedata", R"~(Fileinfo (Alt-f,f)

Shows a box about the file or device of the current editor. For a file:
its name, size, permissions and modification time, with its size now and
a "*" when there are unsaved changes. For a device: what it holds (file
system, label, partition table), where it is mounted or what uses it, the
kind of drive and its size, and its device number and sector size, with
the reason when it can only be read. An editor without a file says its
name and size on the message line.)~"},

    {"checkchanged", R"~(Modified? (Alt-f,m)

Tells whether you changed the file ("Modified: Alt-f,s to save, Alt-e,u to
undo changes" or "Unmodified") and whether another program changed it on
disk since zub opened or saved it ("File changed by other process.").
While you work, the bytes that differ from the file on disk are drawn in
the colour element changed (bold red; a `color changed ...` line of the
configuration file sets it), and the message line says "modified" after
the name until the changes are saved.)~"},

    {"dosave", R"~(Save (Alt-f,s)

Writes the changed blocks back into the file in place (F2); nothing else
of the file is rewritten, so saving a large file or disk is quick.)~"},

    {"saveas", R"~(Save as (Alt-f,a)

Writes the whole content, changes included, to a file chosen in the file
dialog, asking "NAME exists, overwrite? (y/n)"; the editor then edits it.)~"},

    {"rewrite", R"~(Refresh (Alt-f,r)

Sets the terminal up again and redraws every window (Ctrl-L), after
another program wrote over the screen or the terminal changed size.)~"},

    {"suspend", R"~(Shell (Alt-f,h)

Starts your shell ($SHELL, else /bin/sh) with the terminal handed over;
type exit to come back to zub. When zub was started from a shell with
job control, it stops instead (as Ctrl-Z does) and fg brings it back.
Nothing is saved meanwhile: your changes wait in zub.
"Set the SHELL environmental variable to the program you want so start"
means no shell could be found.)~"},

    {"closethis", R"~(Close (Alt-f,c)

Closes the current editor (Alt-c), asking first whether unsaved changes
are to be saved. Closing the last editor opens the next file argument.)~"},

    {"quit", R"~(Exit (Alt-f,x)

Ends zub (Alt-x), asking for every editor with unsaved changes whether to
save them (y), leave them (n) or cancel (c); cancel keeps zub running.)~"},

    {"undo", R"~(Undo (Alt-e,u)

Takes back the last change (Ctrl-U): typed bytes, a paste, a replacement,
a truncation. Each editor keeps its last 5000 changes; Redo (Ctrl-R) makes
them again.)~"},

    {"redo", R"~(Redo (Alt-e,r)

Makes a change taken back by Undo again (Ctrl-R). A new change after an
undo forgets the changes that could have been redone.)~"},

    {"setselect", R"~(Select (Alt-e,s)

Starts a selection at the cursor (F12); move to extend it, press F12
again to end it. Copy (Ctrl-Y) takes the selected bytes.)~"},

    {"copyselect", R"~(Copy (Alt-e,c)

Copies the selected bytes into the copy buffer (Ctrl-Y), which all open
editors share, and ends the selection. "No selection" without one.)~"},

    {"pastselect", R"~(Past (Alt-e,p)

Writes the copy buffer over the bytes at the cursor (Alt-p): it overwrites,
never inserts; at the end of the file the rest is left out.)~"},

    {"saveselect", R"~(Save selection (Alt-e,a)

Writes the selected bytes (Alt-S), exactly as they are, to a file chosen
in the file dialog. Save Shown (Alt-e,v) writes them as shown instead.)~"},

    {"replace", R"~(Replace (Alt-e,e)

Searches for a text and replaces it (Alt-r). The dialog is that of Search
(Alt-m,s; see its help for the options and the expression syntax) with a
second field, Re~place, for the replacement, typed in the same datatype
as the search text.

At each hit the message line asks
  TYPE: Replace with TEXT (y)es/(n)o/(s)top/(a)all)
  y      replace this hit and go to the next
  n      leave it and go to the next
  a      replace this hit and every later one without asking
  s, c   or Escape: stop here
The replacement always overwrites as many bytes as it is long: the file
never grows or shrinks. Every replacement is one change for Undo.

Without Regular expression the replacement is bytes: in the Ascii choice
the text as typed, in the Digit choice or a column's datatype the values
typed in its notation (in hex "0d 0a" is two bytes).

With Regular expression the replacement is text in which
  &       stands for the whole text matched
  \1..\9  stand for what the groups \( \) of the expression matched
  \&      is no reference: both characters are written as they are
Every other character is copied as it is, a backslash included.

Examples, in an Ascii column with Regular expression ticked:
  Find: \(ab\)\(cd\)   Replace: \2\1   turns "abcd" into "cdab"
  Find: ab             Replace: &x     writes "abx" from the match start,
                                       overwriting the byte after it
Over a decimal or hex column the match is on the shown text, and the
replacement is text in that column's notation:
  Find: 25[0-5]        Replace: 0      in a 1-byte decimal column turns
                                       every value from 250 to 255 into 0

The replace field may not be empty: "Use space to clear" (a replacement
of one space, in an Ascii column, clears a byte to 32).

Messages:
  Found TEXT                  the first hit, the question follows
  Not found TEXT              no (further) hit; nothing was replaced
  Done                        after (a), every hit was replaced
  Use space to clear          the replace field is empty
  User error: TEXT is no -Hex the replacement is no number of the base
  User error: Replace over end of file
                              a hit lies past the end of the file
  Already searching for TEXT  a hit list runs: see List in Search
Backward searches replace from the cursor towards the start of the file;
Edge file starts at the end or the start of the file instead of the
cursor. The options chosen are kept for the next Search and Replace.)~"},

    {"repeat", R"~(Repeat nr (Alt-e,n)

Asks "How often? " (Alt-.), then reads keys up to the next Alt-. and plays
them that many times: Alt-. 3 Enter Ctrl-X Alt-. moves three items on.)~"},

    {"extend", R"~(Extend file (Alt-e,x)

Makes the file longer: Size is the new size (File) or the bytes to add
(Extention); the new bytes are zero until you type over them and save.)~"},

    {"truncate", R"~(Truncate (Alt-e,t)

Asks "Delete everything after cursor? (y/N/c)" and cuts the file after
the item under the cursor; "***no undo***" warns that undo cannot help.)~"},

    {"saveshown", R"~(Save Shown (Alt-e,v)

Writes the selection as the active column shows it, as text, as many
items a line as a screen row holds, each line ending in CR LF, to a file
chosen in the file dialog: a hex column gives a hex dump. "No selection"
without one.)~"},

    {"readshown", R"~(Insert shown (Alt-e,h)

Reads a text file in the active column's notation (as Save Shown writes
it) and writes the bytes it describes from the cursor on, overwriting:
in a hex column the line "41 42 43" writes the bytes of ABC.)~"},

    {"toclipboard", R"~(To Clipboard (Alt-e,o)

Copies the selection, as the active column shows it, to the system
clipboard: through wl-copy under Wayland, else xclip or xsel under X.
Without any of them (on a console, over ssh) the text is sent to the
terminal as an OSC 52 sequence, which many terminal emulators put on
their clipboard. "Placed N bytes on clipboard" tells it is done; without
a selection "No selection". A tool that fails or does not finish within
3 seconds (ZUB_CLIPBOARD_TIMEOUT_MS sets the time) is reported with its
reason: "failure setting clipboard: ...".)~"},

    {"pastclipboard", R"~(From Clipboard (Alt-e,f)

Reads the system clipboard's text (wl-paste, xclip or xsel) and writes
the bytes it describes at the cursor, overwriting, as the active column
parses it: in a hex column the text "41 42" writes AB. "Pasted N bytes
from clipboard" tells it is done; Undo takes it back. Without a tool
"can't openclipboard"; a tool that fails or hangs "can't get
clipboarddata: ..."; an empty clipboard "Clipboard is empty".)~"},

    {"editdata", R"~(Edit (Alt-e,d)

Hands the selection to your text editor and takes back what it saves.

The selected bytes are written, as the active column shows them, to a
temporary file made in the temporary directory ($TMPDIR, else /tmp); your
editor ($VISUAL, else $EDITOR, else vi) gets the terminal with the file
name as its one argument. When it ends, the text is read back, converted
to bytes by the active column and written from the selection's start, as
one change that Undo takes back ("Changes inserted"). The temporary file
is removed.

An editor that exits with an error changes nothing ("vi exited with 1:
nothing changed"); an emptied file inserts nothing. The editor line of
the configuration file sets EDITOR.)~"},

    {"input", R"~(Input (Alt-e,i)

Edits the item under the cursor as a whole on a line of its own (Enter):
the prompt names its offset (and its place inside a record), the field
holds its value in the notation of the innermost datatype there.

Type the new value and press Enter; Escape or Cancel changes nothing.
Useful where typing over the column is awkward: a value of a record
field, a float typed with its exponent, a time stamp.
  In a 4-byte decimal column:  4294967295 Enter  writes ff ff ff ff
A value the datatype cannot read rings the bell and changes nothing.
Undo takes the change back.)~"},
};

}  // namespace

// The array converts to a span that takes its length from the array type, so an entry added above
// is included without a count to update. Nothing is copied: the span points into texts, which has
// static storage, so the view may be kept after the call and must not be used to change entries.
// The order seen through it is the order written above. The function has to stay outside the
// unnamed namespace, since inside it other source files could not link to it, while texts itself
// stays private to this file.
std::span<const BuiltinHelp> fileAndEditHelp() { return texts; }
