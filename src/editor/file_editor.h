// A FileEditor is one open file as the user sees it. It owns its parts: the
// file store `mem`; the view state it shares with its columns (the screen
// copy, the cursor, the columns themselves: DatatypeEditor); its window on
// the screen, the offsets column and the cursor history; the undo ring, the
// selection, the search state and the marks. Its procedures (the commands
// keys and menus run) are member functions, defined in the folder of the
// subsystem that owns each of them: src/editor for the view, movement,
// typing, undo, selection, files and windows; src/search, src/marks and
// src/macros for theirs; src/app for quitting and the terminal's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/procedure.h"
#include "core/types.h"
#include "marks/list/mark_list.h"
#include "overview/overview_map.h"
#include "datatypes/editor_interface.h"
#include "editor/changed_bytes.h"
#include "editor/inspector.h"
#include "editor/offset_column.h"
#include "editor/position_history.h"
#include "editor/selection.h"
#include "editor/undo_ring.h"
#include "search/engines/editor_search.h"
#include "search/engines/hit_list.h"
#include "store/file_store.h"
#include "store/target_file.h"
#include "ui/screen.h"

struct MenuItem;
struct RecoveredChanges;

class FileEditor : public DatatypeEditor {
  public:
    explicit FileEditor(const char* name);
    virtual ~FileEditor();
    FileEditor(const FileEditor&) = delete;
    FileEditor& operator=(const FileEditor&) = delete;

    // The editor's run: activation steps, then keys and procedures until
    // another editor has become current. Returns the last procedure's result,
    // or -1 after an unbound key.
    int run();
    // Processes exactly one key (used while keystrokes are played back).
    int step();

    // Looks key (and the keys after it while they are a prefix) up in the
    // binding tree; null when unbound, or bound to a procedure not built yet
    // (whose name then goes to *unbuilt when given).
    ProcedurePtr lookupkey(int key, const char** unbuilt = nullptr);
    // Sets lastProcedure and calls p on this editor.
    int runprocedure(ProcedurePtr p);
    // The bell and "NAME is not built yet" on the message line. Returns -1.
    int reportnotbuilt(const char* name);

    // --- View (drawing and refresh) ---
    // Replaces the window of shown slot i (0 = top). Returns 0, or -1 when the
    // window cannot be made (reported on the message line).
    int makewindow(int slot);
    // Brings the window up to date before a key is read.
    void refreshview();
    // Offers key to the active column as data; true when it was taken.
    bool offerdatakey(int key);
    // Records the cursor position in the move history when it moved.
    void recordposition();
    // Starts playing the -s keystroke file, once.
    void startplayback();
    // Asks whether the editor may close (offering to save changes). True to
    // close, false when the user cancelled.
    bool askleave();
    // On the first activation: when changes of this file were kept as zub
    // ended on a signal (editor/recovery.h), asks whether to apply them,
    // discard them or keep them for later.
    void offerrecovery();
    // Applies kept changes as changes that undo takes back.
    void applyrecovered(const RecoveredChanges& changes);

    // --- Message line ---
    // Copies text into the pending message and shows it on the message line
    // (messagef, inherited, formats into it).
    void message(const char* text) override;
    // Shows text without keeping it as the pending message.
    int showText(const char* text);
    // Shows a question, wrapped onto the rows above the message line when it
    // is longer than the line (editor/message_rows.h), the cursor after its
    // end. Returns the rows it covers: more than 1 means data rows must be
    // drawn again once it is answered.
    int showQuestion(const std::string& text);
    void clearMessage();
    void showPending();

    // --- Procedures of the dispatch (src/editor; repeat in src/macros) ---
    int nop();
    int tocommand();
    int fromcommand();
    int switchcommand();
    int switchmessage();
    int repeat();
    // Reads keys up to Alt-. and queues them count times for playback.
    int repeatkeys(int count);
    // Wraps the last filter of the active datatype in a Backward filter (a
    // dynamic procedure, registered at start-up).
    int backward();
    // --- Procedures on the filters of the active datatype (src/editor) ---
    // Each returns 0 when done, or a negative result after reporting why
    // (cancelled dialogs give -1; selectlabels cancelled gives 0).
    // Reverse the byte order in units asked for; remove the last filter.
    int reorderunit();
    int rmlastfilter();
    // Show each item several times over; drop bytes after every group.
    int duplicate();
    int addskip();
    // Combine the bytes with a key asked for in hex (a dynamic procedure).
    int addxor();
    // Switch read-only mode on or off for this editor (a dynamic procedure).
    int togglereadonly();
    // In read-only mode: rings, says that changes are refused and returns
    // true; the caller then changes nothing. False otherwise.
    bool refusechange();
    // Make a record of bit fields around the datatype under the cursor,
    // change the bits of the field under the cursor, or choose either.
    int bitfield();
    int changebitfield();
    int bitfielder();
    // Value labels: the menu, the dialog for a new or the existing
    // translation, and writing the value of a label chosen from a list.
    int translate();
    int starttranslate();
    int changetranslate();
    int selectlabels();
    // Run a procedure chosen from the list of built-in or dynamic ones.
    int selectprocedure();
    int selectdynprocedure();
    int altatkey();
    int executeinitproc();
    int opendynlib();
    // --- Procedures of start-up and the main loop (quit: src/app) ---
    int quit();
    int emptyfile();
    // The first start procedure (nameless): tells where help is.
    int announcehelp();
    // The last start procedure (nameless) when command-line files could not
    // be opened: names each with the reason (src/editor/editor_list.cpp).
    int reportrefusedfiles();
    // --- Procedures of terminal and process control (src/app; rewrite:
    //     src/editor) ---
    int suspend();
    int consoleresize();
    int rewrite();
    int titleset();

    // --- Layout and drawing (src/editor) ---

    // Computes bytes per line and the places of the columns, dropping columns
    // (then the offsets column) until they fit, keeps the cursor on its byte,
    // reloads and redraws. Returns 0, or -1 when not even one text column
    // fits (screenbuf then stays empty and needlayout stays set).
    int layout();
    // The fitting step of layout: bytesperline, shownlines, the column places
    // and screenbuf, giving up columns and then the offsets column until they
    // fit. False when nothing fits.
    bool fitcolumns();
    // Writes the edits of screenbuf back to mem (when bufchanged). True when
    // they are in mem (or there were none); false when mem refused them
    // (the blocks around them cannot be read from the file): they stay in
    // screenbuf with bufchanged set, count as a change not saved, and the
    // message line says why.
    bool flushscreen();
    // Why mem refuses bytes on the screen, for the message line: the file
    // holds fewer bytes than shown, or cannot be read there.
    std::string unstoredreason();
    // Reads the shown bytes from mem into screenbuf; screenlen is the count
    // read (0 when nothing can be read). Edits not in mem (a flush failed)
    // are dropped.
    void loadscreen();
    // Puts file offset a on the screen: screenstart a - k, cursoroffset k with
    // k = (a mod blocksize) mod (bytes per screen).
    void setposition(int64_t a);
    // flushscreen, then mem.getmem: the current bytes, edits included.
    // Returns the count copied, or NOTFOUND.
    int64_t getwithflush(int64_t offset, int64_t count, unsigned char* buffer);
    // Draws window row r again: its offset and every column's items.
    void redrawrow(int r);
    // After a redraw: sends the data rows to the terminal one column at a
    // time, left to right, before the whole window goes out.
    void updateinbands();
    // Draws the items overlapping screen bytes o .. o + n - 1 in every column.
    void redrawrange(int64_t o, int64_t n);
    // Sets the offsets base b (0 none, 8, 10, 16) with its width and format;
    // -1 with a bell for any other base. Sets needlayout when the width changed.
    int setoffsetbase(int b);
    // Computes the offsets width again after filesize changed.
    void updateoffsetwidth();
    // The offset of screen row r as the offsets column prints it.
    void formatoffset(int64_t offset, char* out, int size) const;
    // Procedure: asks for the offsets base on the message line.
    int askbase();
    // Message line: the cursor's item offset at the right end of the line.
    void showOffset();
    // Message line: shows the formatted question and returns the next key,
    // asking again after a resize (key 12).
    int ask(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Message line: shows the cursor, reads one key, hides the cursor.
    int readAnswerKey();
    // Message line: writes text over the message row without refreshing.
    void drawmessage(const char* text);
    // Message line: shows the default content (name, size, active label).
    void showfileinfo();
    // Message line: shows it again when it is shown and "modified" would
    // now come or go.
    void updatemodifiedmark();
    // The default content of the message line: the name, "modified" after it
    // while there are unsaved changes, the size and the active column's
    // label. A name too long for "modified" to show left of the offset gives
    // way from its start ("...").
    std::string fileinfotext() const;
    // Whether the editor holds changes not saved (leaving would ask).
    bool ismodified() const { return modified != 0 || bufchanged; }
    // Message line: the active column's label, after labelchanged.
    void showlabel();

    // --- Columns (src/editor) ---
    // The "Data Types" list: the chosen datatype, new and unconfigured; null
    // when the list was cancelled.
    std::unique_ptr<ScreenPart> choosedatatype();
    // The "Data Types" list, then the chosen datatype's settings for a new
    // one (configure(0)). Its result, or -1 when cancelled.
    int listtypes();
    // Makes the column at index active, keeping the old one's character
    // position and aligning the cursor to the new one's items.
    void activatecolumn(int index);
    // The column step columns away becomes active; bell and -1 past the ends.
    int stepcolumn(int step);
    int prevmode();
    int nextmode();
    // Asks for a new number of bytes of the active datatype. 0, or -1 when
    // cancelled or the size cannot change.
    int changebytes();
    // Asks for a new number base of the active column. 0, or -1 when
    // cancelled or the base cannot change.
    int changebase();
    // Reads a key and makes the column it counts active: '0' the first.
    // 0, or -1 with a bell when there is no such column.
    int tosubscreen();
    // Keeps only the active column. 0, or -1 without columns.
    int zoommode();
    // Adds a copy of the active datatype as a new active column (a repeat
    // inside a record of its own). 0, or -1 when the columns would not fit.
    int copymode();
    // The settings dialog of the datatype under the cursor (configure(1));
    // its result.
    int datatypeconfig();
    // The label, apart, spaceafter and conf text of the active datatype.
    // 0, also when cancelled; -1 without one.
    int dataconfig();
    // New datatypes, each made in its settings dialog and added as a field
    // next to the datatype at the cursor or as a column: an unsigned number,
    // a text, an Empty, a Signed, a Float, a BitFlags. 0 when added (addFloat:
    // the size chosen) or cancelled, -1 when it could not be added
    // (addunsigned asks again instead).
    int addunsigned();
    int naarASCII();
    int emptycontain();
    int addSigned();
    int addFloat();
    int addBitFlags();
    // The BitFlags dialog on the BitFlags under the cursor. Its result, or
    // -1 when that is no BitFlags.
    int bitflagconfig();

    // --- Movement and jumps (src/editor) ---

    // Cursor highlight in every column (erased in an editor that is not
    // current); nothing while needlayout is set. lastcursor = cursoroffset.
    void drawcursorall();
    // The horizontal-visibility rule for the item of column c at screen
    // offset o: -1 when hscroll changed, else the character column.
    int showcursorat(ScreenPart* c, int64_t o);
    // Shifts the screen so that screenstart mod s (the active item size)
    // becomes q, keeping the cursor's file offset. Returns false when the
    // fallback left the cursor at 0 (the jump then skips its alignment).
    bool realign(int64_t q);
    // Jumps to file offset a keeping the item grid. 0, or -1 with a bell when
    // a is outside the file.
    int moveto(int64_t a);
    // Jumps to a and makes it the start of an item. 0, or -1 (no bell).
    int movetoaligned(int64_t a);
    // Puts the cursor on a without realigning or drawing. 0, or -1.
    int movetoplain(int64_t a);
    // Realigns the grid to a's phase and aligns the cursor. 0, or -1 (bell).
    int alignto(int64_t a);
    // Procedures of the movement keys.
    int nextchar();
    int backchar();
    int nextitem();
    int backitem();
    int nextsubitem();
    int backsubitem();
    int linedown();
    int lineup();
    int scrollup();
    int edscholldown();
    int pagedown();
    int pageup();
    int beginline();
    int endline();
    int beginpage();
    int endpage();
    int middlepage();
    int beginfile();
    int endfile();
    int postotop();
    int scrollbyte();
    int scrollbackbyte();
    int scrollitem();
    int scrollbackitem();
    int prevpos();
    int nextpos();
    // Shared steps of the movement procedures.
    int64_t screensize() const;      // bytes per screen: bytesperline x shownlines
    int64_t activeitemsize() const;  // filebytes of the active column, at least 1
    // Writes the screen copy back and sets screenstart (screenmoved follows).
    void movescreen(int64_t start);
    // Reads the moved screen and asks for a full redraw.
    void screenmoved();
    // Puts the cursor at screen offset o, clamped to the last byte of the
    // file (with a bell), aligned down to the active item size.
    void placeclamped(int64_t o);

    // --- Typing, undo, redo and saving (src/editor) ---

    static constexpr int MAXUNDO = UndoRing::capacity;  // records held per editor

    // Records the count bytes at file offset n as they are before a change,
    // taken from old; merges with the current record when that is a data
    // record ending at n. Cuts count at filesize. Returns 0, or -1 (nothing
    // recorded) for n < 0, n >= filesize or count <= 0. Cost: the bytes copied
    // (the record's buffer grows in place).
    int saveundo(int64_t n, const unsigned char* old, int64_t count);
    // saveundo with the old bytes read from mem.
    int saveundofrommem(int64_t n, int64_t count);
    // Opens a new record after the current one with count bytes read from mem
    // at n; the redo records are left alone (the caller drops them). Refuses
    // like saveundo, and also (-1) when mem cannot be read or count does not
    // fit one record. Bytes of unchanged blocks are not copied: the record
    // points at the file for them (cost: a step per changed block, and a copy
    // of the changed bytes only).
    int saveundoblock(int64_t n, int64_t count);
    // Before the file is written (a save in place, or an untitled buffer
    // becoming a file): reads into the undo records the bytes they point at
    // in the file, which the write replaces. A record whose bytes cannot be
    // read is dropped. Cost: the bytes pointed at, read and held.
    void keepundobytes();
    // Records that the file was lengthened from oldsize.
    void saveextend(int64_t oldsize);
    // Forgets every record that could have been redone.
    void dropredo();
    // Writes count bytes at file offset straight into mem, recording what
    // they replace. Returns putmem's result; NOTFOUND, with the reason on
    // the message line, when mem refuses the bytes or a change the screen
    // copy holds cannot be stored first (nothing is written then). The
    // screen copy is marked for reloading when the range is on the screen;
    // with showchange it is re-read at once and the window redrawn in full.
    int64_t putwithundo(int64_t offset, const unsigned char* bytes, int64_t count);
    int64_t putwithundo(int64_t offset, const unsigned char* bytes, int64_t count, bool showchange);
    // Cuts the file at offset, recording the bytes cut off when the memory
    // rule allows. Returns 0, or -1 for an offset outside [0, filesize].
    int truncatewithundo(int64_t offset);
    // Writes count bytes at the start of the cursor's item (cut at the end of
    // the file) with an undo record and puts the cursor on the last byte
    // written. Returns the bytes written, or -1 (bell) when none fit or they
    // cannot be stored (reported).
    int64_t pasteatcursor(const unsigned char* bytes, int64_t count);
    // Writes the changed blocks into the file in place; "Saved %s" and 0, or
    // the failure shown and 1. Refused when the name holds another file than
    // the one opened, or a change in the screen copy cannot be stored.
    int saveinplace();
    // flushscreen before a save or a write to a file: false, with "Not saved"
    // and the reason on the message line, when a change cannot be stored.
    bool flushforsave();
    // Undoes the last done change and puts the cursor on it. Returns the
    // bytes put back (1 for an undone extension), or -1 with a bell when
    // nothing is left to undo.
    int undo();
    // Does again the change undone last. Returns 0, or -1 with a bell when
    // nothing is left to redo.
    int redo();
    // Asks for a new value of the item (or record member) under the cursor
    // and writes it into the screen copy. Returns 0 (also when the value is
    // unchanged), or -1 when cancelled or unreadable.
    int input();
    // Asks, then saves in place. Returns 0 saved or "Not saved", 1 with
    // nothing to save or when saving failed.
    int dosave();

    UndoRing undos;         // the changes that can be undone and redone
    int undolastpos = 255;  // pos of the active column at the last typed change
    // Whether a change of the file's length by n bytes may be recorded in
    // memory (the store's memoryrule; tests put in their own).
    bool (*lengthchangefits)(int64_t n) = memoryrule;

  private:
    // Fills slot index with count bytes of mem at n (pointing at the file for
    // those no change covers); false, the slot left alone, when unreadable.
    bool fillundoslot(int index, int64_t n, int64_t count);
    // Writes the bytes of data record r back into mem; false when mem
    // refuses some of them.
    bool putundorecord(const UndoRing::Record& r);
    // Applies the record taken from slot index (undo and redo alike): k > 0
    // or 1 for an extension, with the cursor target in target; 0 when the
    // record no longer fits the file and was dropped.
    int applyundorecord(int index, UndoRing::Record& taken, int64_t& target);
    // The common end of undo and redo: cursor, counters, screen copy.
    void finishundo(int64_t target);
  public:

    // --- Questions and line prompts on dialogs (src/editor, over src/ui) ---
    // The one-line prompt (promptLine, below, is the general form) with the
    // answer emptied first: a field 5 wide holding at most 80 characters, so
    // answer must hold 81 bytes. Returns 0, or -1 after a bell when the
    // prompt was cancelled (answer then stays empty).
    int askLine(const char* prompt, char* answer);
    // The same with a formatted prompt and an answer of at most 255
    // characters (answer holds 256 bytes).
    int askLinef(char* answer, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    // The position dialog: jumps to a number typed in hexadecimal, decimal,
    // octal or by prefix, counted forward or back from the cursor or from an
    // edge of the file. Returns 0, or -1 when cancelled or nothing was read.
    int gettopos();

    // --- Files and windows (src/editor; closethis in src/app) ---
    // Opening further files and choosing which editors are shown. The
    // switching procedures return nextFileResult, prevFileResult and
    // edgeFileResult (firstfile, lastfile; core/procedure.h) after a switch; the others 0, or -1 after a bell.
    int addfile();
    int addnext();
    int addprev();
    int nextfile();
    int prevfile();
    int firstfile();
    int lastfile();
    int goto1();
    int goto2();
    int goto3();
    int goto4();
    int goto5();
    int goto6();
    int goto7();
    int goto8();
    int goto9();
    int zoomwindow();
    int hidewindow();
    int listfiles();
    // The active column's label on the message line.
    int datainfo();
    // Name, size and the active column's label on the message line.
    int fileinfo();
    // Opens a file to write from its start (a macro or marks file): created
    // new, or, after the user allowed overwriting, emptied, unless another
    // editor shows it; never through a symbolic link. Returns the handle
    // positioned at 0 (holding one NUL byte), or invalidHandle after
    // reporting why.
    platform::Handle opentarget(const char* path);
    // The target of save as or of a saved selection at path, by the same
    // rules as opentarget, written under a temporary name and renamed into
    // place on commit: a new name gets permissions less the umask, a plain
    // file replaced keeps its owner, group and permissions. Written in place
    // instead: a device, a file with further hard links (a rename would part
    // them from the new content), one whose owner the new file cannot have
    // or in a directory that takes no new file. An invalid target after
    // reporting why.
    TargetFile opensaveas(const char* path, uint32_t permissions = 0666);
    // Save under a name asked for: a copy for a named file, the buffer's own
    // file for an untitled one. 0, or -1 when the user cancelled.
    int saveas();
    // One try of saveas with the name chosen: 0 saved, -1 (reported) to ask
    // for another name.
    int saveunder(const char* path);
    // Open a file by a name typed into a line prompt, falling back on the
    // file dialog started there: openedFileResult opened at once, 0 opened
    // through the dialog, -1.
    int opendirect();
    int askfile();
    // Lengthens the file by n zero bytes held in memory. 0, or -1 when the
    // memory rule refuses.
    int extendby(int64_t n);
    // The extend dialog: the new size or the amount to add, then
    // extendanswer. 0, or -1 when cancelled.
    int extend();
    // The decision of the extend dialog for the number typed: the new size
    // (fileMode) or the amount to add. Returns the result the dialog ends
    // with, or -2 when the dialog must be shown again.
    int extendanswer(int64_t number, bool fileMode);
    // Whether the changes are real and whether another process changed the
    // file: 0 unmodified, 1 modified (or unsure), 2 changed by another.
    int checkchanged();
    // Cuts the file after the item under the cursor, after asking.
    int truncate();
    // Closes this editor after the unsaved-changes question (the program
    // ends when it is the last and no file argument is left). 0 or -1.
    int closethis();

    // --- Selection and copy buffer (src/editor) ---
    // The selection (selection.h) with the active column's items and the
    // cursor: its length in bytes with its file offset in start; 0 without a
    // selection.
    int64_t selectionrange(int64_t& start) const;
    // 1 when a selection of nonzero length holds file offset, else 0.
    int isselected(int64_t offset) const;
    // Starts a selection at the cursor's item, or ends the one there is.
    // Result 0.
    int setselect();
    // Copies the selection into the copy buffer all editors share. 0, or -1
    // (reported, the old copy buffer kept).
    int copyselect();
    // Writes the copy buffer over the data at the cursor and says how many
    // bytes it wrote: fewer than copied when the file ends first. 0, or -1
    // when it is empty ("Nothing to past") or nothing could be written.
    int pastselect();
    // Saves the selection, or without one the copy buffer, as bytes into a
    // file asked for. 0, or -1 (cancelled or nothing to save).
    int saveselect();
    // Saves the selection as text as the active column shows it into a file
    // asked for. The file size, or a negative saveshowntext result.
    int saveshown();
    // Writes the selection as the active column's text to path: whole
    // lines of items ending in CR LF, by the rules of save as (a failure
    // leaves the name as it was). Returns the file size, or -1 no
    // selection, -2 the target not opened or not written, -3 no full item
    // selected, -4 the file not completed (flushed, closed, renamed), -5
    // interrupted (the interrupt left for the key loop), -6 a change on the
    // screen cannot be stored.
    int64_t saveshowntext(const char* path);
    // Reads a text file asked for into the data at the cursor through the
    // active column. 0, or -1 when cancelled.
    int readshown();
    // Parses the n characters of text line by line into the items from the
    // cursor's item on, with undo. 0, or -1 when an interrupt ended it.
    int readshowntext(const char* text, int64_t n);

    Selection selection;

    // --- Built-in plugin procedures (src/plugins) ---
    // Each reports on the message line. 0 when done; negative when refused
    // or failed (compare: -1 at a difference, -2 at the end of this file,
    // -3 without a usable selection).
    // The selection as shown text to the system clipboard; the clipboard's
    // text read into the data at the cursor as the active column parses it.
    int toclipboard();
    int pastclipboard();
    // The selection as shown text edited in the user's editor, read back.
    int editdata();
    // Cut the selection out of the file (into the copy buffer); insert the
    // copy buffer at the cursor, moving the rest of the file up.
    int cutselect();
    int insertpast();
    // The last selection made against the bytes at the cursor; the copy
    // buffer searched for with the search settings.
    int compare();
    int searchclip();
    // Describe the datatype under the cursor and its parents.
    int datatypeinfo();
    // Undo or redo until nothing is left.
    int undoall();
    int redoall();
    // The selection as source text (C array, Python bytes, Base64 or hex
    // pairs) to the clipboard, and hex or Base64 text from the clipboard
    // written over the bytes at the cursor.
    int copyascode();
    int pastefromtext();
    // What the file program makes of the bytes at the cursor.
    int filetype();
    // Controls of xterm-like terminals: fonts, reverse video, scroll bar.
    int tofont1();
    int tofont2();
    int tofont3();
    int tofont4();
    int tofont5();
    int tofont6();
    int tonormal();
    int tolarger();
    int tosmaller();
    int toreverse();
    int toscrollbar();
    // Adds the menu of those controls to the bar, or takes it away again.
    int xtermmenu();
    // Reports which procedure the keys typed next run, as a keys line.
    int showprocedure();

    // --- Search (src/search) ---
    // The search dialog, then a search from the cursor (or an edge of the
    // file). The length of the converted pattern after a hit; -1 when
    // cancelled, refused or nothing was found (reported).
    int search();
    // F3: the next hit of the last search. The hit offset, or -1.
    int nextsearch();
    // Moves the cursor to where the last search stopped. 0, or -1 with a bell
    // when that is outside the file.
    int gotolastsearchpos();
    // Starts a search of part from start (length > 0) or continues the last
    // one (length 0), with the messages on the way. Hit or NOTFOUND.
    int64_t searchfrom(ScreenPart* part, int64_t start, const unsigned char* pattern,
                       int32_t length);
    // Searches for the bytes of pattern, also taken as searchtext, with the
    // active column's datatype from the start offset of the mode bits.
    int64_t searchbytes(const unsigned char* pattern, int32_t length);
    // Where a new search starts after the cursor (or from an edge): forward
    // the next byte (the cursor's own for a replace), backward the byte before.
    int64_t searchstartoffset(bool replacing) const;
    // What the search functions of src/search/engines need of this editor now.
    SearchContext searchcontext();
    // The search the dialog asked for: the mode bits flags, chosen as the
    // searched datatype (made a column when no column shows it) and the
    // pattern converted from the Find text find (empty: the next search).
    int searchwith(std::unique_ptr<ScreenPart>& chosen, const unsigned char* pattern,
                   int32_t length, uint32_t flags, const char* find, bool replacing = false);
    // Puts the cursor on hit h less searchrecordoffset as the start of an
    // item, reloads and redraws the view and shows "Found ...".
    void showhit(int64_t h);

    // The search dialog with a replace field, then the replace loop over the
    // hits from the cursor. 0 after replacing all, else -1.
    int replace();
    // The dialog of search and replace; replacing adds the replace field.
    int searchdialog(bool replacing);
    // Writes the replacement at offset with undo: replacedata, or for an
    // expression its expansion of the last match. The bytes written, or -1
    // (reported) when the expansion does not fit.
    int replaceat(int64_t offset);
    // replaceat for an expression matched against a datatype's text.
    int replaceintext(int64_t offset);
    // Asks for every hit from h on whether to replace it. 0 after replacing
    // all, -1 when stopped or at the last hit.
    int replaceloop(int64_t h);
    // The next hit as nextsearch finds it (messages and cursor included).
    int64_t nexthit();

    SearchState searchstate;  // what the last search was and found

    // --- The hit list (src/editor/hit_list_control.cpp) ---
    // Starts the background search of part (taken over) from start for
    // pattern (length 0: the last search continued); every hit becomes a
    // mark on Escape Escape Escape. 0, or -1 when a list runs ("Already
    // searching for ...").
    int startlist(std::unique_ptr<ScreenPart> part, int64_t start, const unsigned char* pattern,
                  int32_t length);
    // Ends a running hit list and waits for its thread. 0, or -1 when none
    // ran.
    int stoplist();
    // Shows how a hit list ended, once, after it has: called by the key loop
    // before each key.
    void noticehitlist();
    // Adds a mark as addmark does, with a preview of previewlength bytes
    // (the hit list's thread cannot ask the view for it).
    int addmarkwithpreview(const unsigned char* keys, int keylen, int64_t offset,
                           int previewlength);
    // The background search; declared after the marks and stopped first by
    // the destructor, before the store it reads goes.
    HitList hitlist;

    // --- Keystroke macros (src/macros) ---
    // Starts a recording, or ends the running one and offers to save it.
    int record();
    // Saves the recorded bytes to a macro file chosen in the file dialog.
    int saverecord();
    // Plays the recorded bytes.
    int playrecord();
    // Plays a macro file chosen in the file dialog.
    int playkeysfile();
    // Reads the macro file path and plays it: 0 once it was read (whatever
    // playing reports), -1 (reported) when it could not be.
    int playfile(const char* path);
    // Checks and plays size bytes of a macro file. 0, or -1 (reported).
    int playbytes(const unsigned char* bytes, size_t size);
    // Runs the key-dispatch step until the play queue is empty.
    void runplayqueue();
    // The macro file dialog titled title; the absolute name chosen, or empty
    // when cancelled. The working directory is kept.
    std::string choosemacrofile(const char* title);
    // Writes the recorded bytes to path; false after reporting a failure.
    bool writerecord(const char* path);

    // --- The menu bar (src/menus) ---
    // Open the menu of show identifier 0..8; the other 21 identifiers have
    // procedures without names, showmenuid<9> .. showmenuid<29>. Each returns
    // -1 (no bell) when its identifier opens no menu, -4 inside an opened
    // menu (the menu loop switches to it), else runMenu's result.
    int fileshow();
    int editshow();
    int moveshow();
    int shiftshow();
    int marksshow();
    int displayshow();
    int ondatatypeshow();
    int windowshow();
    int optionsshow();
    template <int Id> int showmenuid() { return showmenu(Id); }
    int showmenu(int id);
    // The key loop of the menu in the open slot: Enter or a hot letter runs
    // an item, other keys are looked up with the menu context byte ahead.
    // Returns the result of what ran, 0 when Escape closed the menu, -1 when
    // the open slot holds no menu or a signal is to be taken up.
    int runMenu();
    // Runs item's procedure (lastProcedure set), or says it is not built.
    int runmenuitem(const MenuItem& item);
    // Inside an opened menu: the next or previous menu (-4), the highlight
    // down, up, to the first or the last item (-3), nothing (-3), the
    // highlighted item's help (-3), the screen set up again (-4).
    int nextmenu();
    int prevmenu();
    int nextmenuitem();
    int prevmenuitem();
    int firstmenuitem();
    int lastmenuitem();
    int staymenu();
    int showhelp();
    int menuredraw();
    // Hides or shows the menu bar; the editor windows take its line. 0.
    int switchmenu();

    // --- Marks (src/marks) ---
    // Make a mark at the cursor on a key typed; jump to the mark of a key;
    // step through the marks in the order made; pick one from a list to jump
    // to or to delete; delete them all; write them to and add them from a
    // marks file. Each returns 0, or -1 on failure or when cancelled
    // (deletemark always -1).
    int keymark();
    int tomark();
    int nextmark();
    int prevmark();
    int showmarks();
    int deletemark();
    int clearmarks();
    int savemarks();
    int readmarks();
    // Adds a mark of keys at offset with a preview of the bytes there
    // (zeros past the end of the file). The caller holds marks.markslock;
    // also called from the hit list's thread. Returns MarkList::add's result.
    int addmark(const unsigned char* keys, int keylen, int64_t offset);
    // Bytes of a mark's preview for this view: 55 less the offsets width.
    int markpreviewlength() const;
    // The line of the mark lists for m: the preview as the active datatype
    // shows it, then the offset. Called with marks.markslock held.
    std::string marklistline(const Mark& m);

    MarkList marks;

    // --- Disks and the file information box (src/disks) ---
    // The list of disks and partitions (size, drive type, file system,
    // label, where mounted); the chosen one opens in a new editor. The index
    // chosen, 0 when cancelled or nothing is listed, -1 when it could not be
    // opened (reported), -2 for an index out of range.
    int selectdisk();
    // The box of what is known of this editor's file or device. 0.
    int filedata();

    // --- The datatype tree of the active column (src/editor) ---
    // Each reports its refusals on the message line and returns 0, or -1
    // when refused (newcontain: the column's recompute result).
    // The member under the cursor becomes the active datatype.
    int downlevel();
    // The parent of the active datatype becomes the active datatype.
    int uplevel();
    // Wraps the active datatype into a new composed datatype.
    int newcontain();
    // Repeats the active datatype a number of times asked for ("Nr ~Repeat").
    int repeatcontain();
    // Moves the active datatype into the composed datatype on its left.
    int stretchcontain();
    // Takes one composed level away around or at the active datatype.
    int levelout();
    // Removes the active datatype; the last one gives way to a text column.
    int removemode();
    // Writes the active column or all columns to a datatype file chosen in
    // the file dialog. 0, or -1 when cancelled or not written (reported).
    int savedatatype();
    // Reads the datatypes of a datatype file chosen in the file dialog, as
    // new columns or as fields next to the active datatype. 0, or -1 when
    // cancelled or the file cannot be read (reported; nothing is added).
    int readcontain();

    // --- The value inspector (src/editor/inspector*.cpp) ---
    // Shows or hides the inspector's rows below the data. 0.
    int toggleinspector();
    // Asks for a field of the inspector and a value for it, and writes its
    // bytes at the cursor as one change. 0, or -1 when cancelled, refused
    // (read-only, past the end of the file, a bad value: reported).
    int editvalue();
    // The inspector's field chosen from a list showing the values of bytes
    // (available of them): its index, or -1 when cancelled.
    int choosefield(const unsigned char* bytes, int available);
    // Copies up to 8 bytes from the cursor's item on into bytes, the edits
    // in the screen copy included, and returns how many there are before
    // the end of the file.
    int inspectedbytes(unsigned char* bytes);
    // Draws the inspector below the data rows: all of it when whole, else
    // the values that changed. Nothing while it is hidden or a layout is due.
    void drawinspector(bool whole);

    Inspector inspector;

    // --- Services the columns call (DatatypeEditor) ---
    int64_t filesize() const override { return mem.filesize; }
    bool inselection(int64_t fileoffset) const override;
    bool changedat(int64_t o, int64_t n) override;
    void writescreen(int64_t o, const unsigned char* bytes, int n) override;
    void advanceaftertyping() override;
    int computebytesperline() override;
    void redraw() override;
    void gotooffset(int64_t fileoffset) override;
    void bell() override;
    void putcells(int row, int col, const char* text, int n, DrawElement element) override;
    int bytesbasedialog(ScreenPart* d, int flag) override;
    int asciidialog(Ascii* d, int flag) override;
    int emptydialog(Empty* d, int flag) override;
    int bitflagsdialog(BitFlags* d, int flag) override;
    int sizechoice(ScreenPart* d, int flag, int n, const char* const labels[], const int sizes[],
                   int takelabel) override;
    int promptLine(const char* label, char* text, int maxlen, int width) override;

    FileStore mem;                 // the file (or device) shown

    // --- Window and geometry (viewwidth, hscroll, scrollstep: DatatypeEditor) ---
    std::unique_ptr<Window> win;  // none before the first layout (or without a screen)
    int winindex = 0;       // position among the shown editors, from 0
    int winrows = 0, wincols = 0, winrow0 = 0;
    int nomessageline = 0;  // 1 while this window shows no message line
    int linewidth = 80;     // virtual width of one line in columns

    // --- Content shown (screenbuf, screenstart, cursoroffset, parts: DatatypeEditor) ---
    int shownlines = 0;         // rows used for data (= datarows)
    OffsetColumn offsets;       // the offsets column at the left
    ChangedBytes changedbytes{mem}; // which shown bytes differ from the file on disk
    // The screen copy as changedbytes compares it.
    ChangedBytes::Shown shownbytes() const { return {screenstart, screenbuf.data(), screenlen}; }

    // --- State flags and counters (needlayout, screenvalid: DatatypeEditor) ---
    bool bufchanged = false;    // screenbuf holds edits not yet in mem
    int modified = 0;           // changes since the last save
    bool needreload = false;    // screenbuf must be read again from mem
    // Every change of the data and every save is refused (-R, togglereadonly,
    // openReadOnly); moving, searching and the columns are not affected.
    bool readonly = false;
    int64_t gotopos = 0;        // last number entered in the position dialog
    PositionHistory history;    // cursor positions for prevpos/nextpos

    // --- Dispatch state ---
    bool commandmode = false; // keys never go to the data columns
    int firstactivation = 1;  // 1 = never run, 2 = has run

    bool messageShown = false; // a message covers the message line's default content
    // The message line shows the file information: -1 it shows something
    // else; 0 or 1 whether the information says "modified".
    int infoshown = -1;
    int datarows = 0;          // window rows for data: winrows less the message line

    std::string filename;     // absolute name, or "UntitledN"

    // --- The overview strip (src/editor/overview_strip.cpp) ---
    // Shows or hides the strip beside the offsets (its column is taken from
    // the data columns, so bytes per line may drop). 0.
    int overview();
    // Jumps to the first item of the region of the strip row the cursor is
    // on; the cursor keeps its row. 0, or -1 with a bell when no strip is
    // shown or the row has no region.
    int overviewjump();
    // Window columns the strip takes: 1 while shown, else 0.
    int overviewcolumns() const;
    // Window columns left of the first data column: the offsets and the strip.
    int leftcolumns() const;
    // Draws strip row r (nothing while the strip is hidden or scrolled away).
    void drawoverviewrow(int r);
    // Draws the strip rows whose picture changed since they were drawn.
    // True when it drew any.
    bool updateoverview();
    // updateoverview in this editor and every other one shown (whose window
    // it then stages).
    void updateshownoverviews();

    bool overviewshown = false;     // the strip is shown
    OverviewMap overviewmap{mem};   // the strip's classes; after mem, so it goes first
    std::vector<int> overviewdrawn; // per strip row, what it shows on the screen; -1 unknown
};
