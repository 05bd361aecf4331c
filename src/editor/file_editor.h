// A FileEditor is one open file as the user sees it: the file store, the row
// of columns that show its bytes, the cursor, the undo history, the selection,
// the marks, the search state and its own curses window. Its procedures (the
// commands keys and menus run) are member functions, defined in the folder of
// the subsystem that owns each of them.
#pragma once

#include <curses.h>

#include <string>

#include "core/procedure.h"
#include "core/types.h"
#include "datatypes/editor_interface.h"
#include "store/file_store.h"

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
    // binding tree; null when unbound.
    ProcedurePtr lookupkey(int key);
    // Sets lastProcedure and calls p on this editor.
    int runprocedure(ProcedurePtr p);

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

    // --- Message line ---
    // Copies text into the pending message and shows it on the message line
    // (messagef, inherited, formats into it).
    void message(const char* text) override;
    // Shows text without keeping it as the pending message.
    int showText(const char* text);
    void clearMessage();
    void showPending();

    // --- Procedures of the dispatch ---
    int nop();
    int tocommand();
    int fromcommand();
    int switchcommand();
    int switchmessage();
    int repeat();
    int altatkey();
    int executeinitproc();
    int opendynlib();
    // --- Procedures of start-up and the main loop ---
    int quit();
    int emptyfile();
    // The first start procedure (nameless): tells where help is.
    int announcehelp();
    // --- Procedures of terminal and process control ---
    int suspend();
    int consoleresize();
    int rewrite();
    int titleset();

    // --- Layout and drawing (view.cpp, layout.cpp, draw.cpp) ---

    // --- Movement and jumps (movement.cpp) ---

    // --- Typing, undo and redo (undo.cpp, input.cpp) ---

    // --- Questions and line prompts on dialogs (ui/) ---

    // --- Files and windows (windows.cpp, saving.cpp) ---
    // Opening further files and choosing which editors are shown. The
    // switching procedures return 888 (nextfile), 889 (prevfile) and 891
    // (firstfile, lastfile) after a switch; the others 0, or -1 after a bell.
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
    // Opens the file to save as (or to write a selection into): created new,
    // or, after the user allowed overwriting, emptied, unless another editor
    // shows it. Returns the handle positioned at 0 (holding one NUL byte), or
    // invalidHandle after reporting why.
    platform::Handle opentarget(const char* path);
    // Writes the changed blocks into the file in place (an untitled buffer
    // goes through saveas). Returns 0 saved, 1 not saved.
    int saveinplace();
    // Save under a name asked for: a copy for a named file, the buffer's own
    // file for an untitled one. 0, or -1 when the user cancelled.
    int saveas();
    // One try of saveas with the name chosen: 0 saved, -1 (reported) to ask
    // for another name.
    int saveunder(const char* path);
    // Open a file by a name typed on the message line, falling back on the
    // file question: 890 opened at once, 0 opened through the question, -1.
    int opendirect();
    int askfile();
    // Lengthens the file by n zero bytes held in memory. 0, or -1 when the
    // memory rule refuses.
    int extendby(int64_t n);
    // The decision of the extend dialog for the number typed: the new size
    // (fileMode) or the amount to add. Returns the result the dialog ends
    // with, or -2 when the dialog must be shown again.
    int extendanswer(int64_t number, bool fileMode);
    int checkchanged();
    // Cuts the file after the item under the cursor, after asking.
    int truncate();
    int closethis();

    // --- Services the columns call (DatatypeEditor) ---
    int64_t filesize() const override { return mem.filesize; }
    bool inselection(int64_t fileoffset) const override;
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
    int sizechoice(ScreenPart* d, int flag, int n, const char* const labels[], const int sizes[],
                   int takelabel) override;
    int promptLine(const char* label, char* text, int maxlen, int width) override;

    FileStore mem;                 // the file (or device) shown

    // --- Window and geometry (viewwidth, hscroll, scrollstep: DatatypeEditor) ---
    WINDOW* win = nullptr;  // owned; none before the first layout
    int winindex = 0;       // position among the shown editors, from 0
    int winrows = 0, wincols = 0, winrow0 = 0;
    int nomessageline = 0;  // 1 while this window shows no message line
    int linewidth = 80;     // virtual width of one line in columns

    // --- Content shown (screenbuf, screenstart, cursoroffset, parts: DatatypeEditor) ---
    int shownlines = 0;         // rows used for data (= datarows)
    int offsetbase = 10;        // offsets column: 0 (none), 8, 10 or 16
    int offsetwidth = 5;        // digits of an offset
    char offsetformat[12] = "%05llu";

    // --- State flags and counters (needlayout, screenvalid: DatatypeEditor) ---
    bool bufchanged = false;    // screenbuf holds edits not yet in mem
    int modified = 0;           // changes since the last save
    bool needreload = false;    // screenbuf must be read again from mem
    int64_t gotopos = 0;        // last number entered in the position dialog
    static constexpr int historySize = 50;
    int64_t history[historySize] = {};  // cursor positions for prevpos/nextpos
    int historyidx = 0, historynewest = 0;
    int64_t selectanchor = NOTFOUND;    // where the selection starts, or none

    // --- Dispatch state ---
    bool commandmode = false; // keys never go to the data columns
    int firstactivation = 1;  // 1 = never run, 2 = has run

    bool messageShown = false; // a message covers the message line's default content
    int datarows = 0;          // window rows for data: winrows less the message line

    std::string filename;     // absolute name, or "UntitledN"
};
