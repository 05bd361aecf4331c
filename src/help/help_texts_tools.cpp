// The help texts of the Window and Tools menus, the menus' own keys and
// the dispatch procedures.
#include "help/help_texts.h"

namespace {

const BuiltinHelp texts[] = {
    {"addprev", R"~(Add Prev (Alt-w,d)

Shows the previous open file in a window of its own above this one,
sharing the screen (Shift-F5).)~"},

    {"addnext", R"~(Add Next (Alt-w,a)

Shows the next open file (or the next file of the command line) in a
window of its own below this one (Shift-F6, Ctrl-W n).)~"},

    {"prevfile", R"~(Prev (Alt-w,p)

Makes the previous open file current in this window (F5).)~"},

    {"nextfile", R"~(Next (Alt-w,n)

Makes the next open file current (F6); after the last one it opens the
next file named on the command line.)~"},

    {"firstfile", R"~(First (Alt-w,f)

Makes the first open file current (Alt-<).)~"},

    {"lastfile", R"~(Last (Alt-w,t)

Makes the last open file current (Alt->).)~"},

    {"zoomwindow", R"~(Zoom (Alt-w,z)

Gives the whole screen to the current window (Alt-z); the other files
stay open, F5/F6 bring them back.)~"},

    {"hidewindow", R"~(Hide (Alt-w,h)

Takes the current window off the screen (Alt-h); the file stays open.)~"},

    {"listfiles", R"~(List (Alt-w,l)

Lists the open files (Alt-0); Enter makes the chosen one current.)~"},

    {"goto1", R"~(Goto the first open file.)~"},

    {"askbase", R"~(Offset (Alt-t,o)

Chooses how the offsets column at the left shows positions: asks on the
message line "Display offset in ((d)ec/(h)ex/(o)ct/(n)one)? ". The
message line shows the cursor's offset in the same base.)~"},

    {"consoleresize", R"~(This operation makes it possible to resize the console in the usual way.

On a console window whose size is fixed by its screen buffer, this gives
the window a buffer of its own size, so that dragging its edge resizes
it. zub runs in terminals that resize by themselves: resize the terminal
window and zub follows at once (Ctrl-L redraws). Here the procedure does
nothing and succeeds.)~"},

    {"switchmessage", R"~(Messageline (Alt-t,m)

Gives the message line of this window to the data, or takes it back; the
messages then cover the last data row for a moment.)~"},

    {"switchmenu", R"~(Menu (Alt-t,u)

Hides the menu bar, giving its line to the files, or shows it again;
"Press Alt-t,u to show menu". The menus still open with their Alt keys
while the bar is hidden, and the windows give the line back when it
shows again.)~"},

    {"switchcommand", R"~(Commandmode(on/off) (Alt-t,c)

Switches command mode on or off. In command mode no key is typed into
the data: every key, letters and digits too, runs the procedure it is
bound to, or rings the bell. This lets configuration files bind plain
keys, as a viewer does:
  keys 106 = linedown        j moves down in command mode
  keys 107 = lineup          k moves up
Bind switchcommand to a key of its own to leave command mode again.)~"},

    {"tocommand", R"~(Turns command mode on.)~"},
    {"fromcommand", R"~(Turns command mode off.)~"},
    {"nop", R"~(Does nothing.)~"},
    {"fileinfo", R"~(Show the name and size of file in the message line. (No key binding).)~"},

    {"firstmenuitem", R"~(Goto the first menu element. (Home).

In an opened menu the keys are looked up in the menu's own bindings:
  Up, Down       the previous, next item (nextmenuitem, prevmenuitem)
  Left, Right    the menu to the left, right (prevmenu, nextmenu)
  Home, End      the first, last item (firstmenuitem, lastmenuitem)
  F1             the help of the item (showhelp); Escape closes
  A letter         the first item with that hot letter
  Alt and a letter another menu
Separators are skipped, and moving past either end wraps round. Bind
them with keys 253 ... lines of the configuration file.)~"},

    {"lastmenuitem", R"~(Goto last menu element. See firstmenuitem for more information. (End).)~"},
    {"nextmenu", R"~(Goto next opened menu. (Right). Only applies in the context of the menu.
See firstmenuitem for more information.)~"},
    {"nextmenuitem", R"~(Goto next menu item. (Down). See firstmenuitem for more information.)~"},
    {"prevmenu", R"~(Goto previous menu. (Left). See firstmenuitem for more information.)~"},
    {"prevmenuitem", R"~(Goto previous menuitem (Up). See firstmenuitem for more information.)~"},

    {"record", R"~(Record (Alt-t,r)

Records the keys you type (Ctrl-T), until Ctrl-T again; the message line
names the file the keys go to. Play Recorded (F4) types them again, as
often as you like; Save Recorded keeps them in a macro file (*.zubk).

The keys are recorded as they come from the terminal, so a recording
plays back the same on any file, with the dialogs and questions it met:
  Ctrl-T  Ctrl-P 10 Enter  ff  Ctrl-T     go 16 bytes on, type ff
  F4 F4 F4                                 three times more
Alt-. (Repeat nr) plays keys many times without recording them.
Ending zub while recording asks whether to save the recording.)~"},

    {"saverecord", R"~(Save Recorded (Alt-t,s)

Writes the last recording to a macro file (*.zubk) chosen in the file
dialog, in the macro directory; Play file plays it.)~"},

    {"playkeysfile", R"~(Play file (Alt-t,y)

Plays the keys of a macro file (*.zubk) chosen in the file dialog, as if
typed. zub -s FILE plays one at start. Ctrl-C stops playing.)~"},

    {"playrecord", R"~(Play Recorded (Alt-t,a)

Types the keys of the last recording again (F4). Pressed while recording,
it asks "You are recording. Do you want an endless loop? (y/n)".)~"},

    {"opendynlib", R"~(Load plugin (Alt-t,l)

Would load procedures from a shared library. zub never loads code at run
time: "zubshould be compiled without NODL defined".)~"},

    {"selectprocedure", R"~(Procedures (Alt-t,p)

Lists every procedure by name; Enter runs the one chosen, F1 shows its
help. Type the first letters of a name to jump to it. Procedures not
built yet ring the bell.)~"},

    {"selectdynprocedure", R"~(Dynamic (Alt-t,d)

Lists the plugin procedures: the procedures that zub registers at start-up
beside the built-in ones. Enter runs the one chosen, F1 shows its help,
typing the first letters of a name jumps to it.

Plugin procedures are named like the built-in ones in the configuration
file (keys, menuitem, call_on_start...) and with -e; a built-in name
always wins over a plugin procedure of the same name.

The plugin procedures of this build:
  backward      wraps the last filter of the datatype under the cursor
                in a Backward filter, which runs it the other way round:
                a filter that read the file now writes it, so the
                datatype sees the bytes the filter would have written
  compare       compares the last selection with the data at the cursor
  searchclip    searches the file for the content of the copy buffer,
                with the settings of Search (Alt-m,s)
  datatypeinfo  tells about the datatype under the cursor
  cutselect     cuts the selection: the rest of the file moves up
  insertpast    inserts the copy buffer: the rest of the file moves on
  undoall       undoes every change (Alt-e,u until none is left)
  redoall       redoes every change
  filetype      runs the file program on the data at the cursor, to
                guess what starts there (handy on a whole disk)
  xtermmenu     adds a menu of xterm settings to the bar (fonts,
                reverse video, the scroll bar), or takes it away
  tofont1..tofont6, tonormal, tolarger, tosmaller, toreverse, toscrollbar
                the xterm controls that menu runs
  addxor, togglereadonly
                an Xor filter on the datatype under the cursor; the
                current editor read-only or writable again
  overview, overviewjump
                the strip of what each part of the file holds, beside
                the offsets (Alt-o); go to the part of the cursor's row
                (Alt-j)

Plugins from files (-p, the plugin line of the configuration file) are
never loaded: zub runs only its own code.

Example, a key for a plugin procedure in the configuration file:
  keys 27 98 = backward      Alt-b runs backward)~"},

    {"showprocedure", R"~(Key binding (Alt-t,k)

Tells what keys do: shows "Type keys (no movement keys within menu)" and
reports, for the key or key sequence you type next, what runs it:
  keys 27 91 65 = lineup        the sequence and its procedure
  Builtin: a (97)               a key the active column takes as data
  No keybinding for 27 120 121  nothing is bound (the bell rings)
A key that starts a longer sequence waits for the rest. The numbers are
those keys lines of the configuration file take:
  keys 27 91 65 = lineup

Use it to find what your terminal sends for a key (F-keys, Shift or
Ctrl with cursor keys) and bind it:
  1. Key binding (Alt-t,k), press Shift-F5: No keybinding for 27 91 49
     53 59 50 126
  2. In the configuration file:  keys 27 91 49 53 59 50 126 = addprev

zub -k FILE asks for every key of the menus in turn and appends the
keys lines your terminal needs to FILE, under a context TERM line, so
they apply to that terminal only.)~"},
};

}  // namespace

std::span<const BuiltinHelp> toolsHelp() { return texts; }
