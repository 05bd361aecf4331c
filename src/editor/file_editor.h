// A FileEditor is one open file as the user sees it: the file store, the row
// of columns that show its bytes, the cursor, the undo history, the selection,
// the marks, the search state and its own curses window. Its procedures (the
// commands keys and menus run) are member functions, defined in the folder of
// the subsystem that owns each of them.
#pragma once

#include <curses.h>

#include <string>

#include "core/procedure.h"
#include "store/file_store.h"

class FileEditor {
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
    // Copies text into the pending message and shows it on the message line.
    int message(const char* text);
    int messagef(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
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

    FileStore mem;                 // the file (or device) shown

    // --- Window and geometry ---
    WINDOW* win = nullptr;  // owned; none before the first layout
    int winindex = 0;       // position among the shown editors, from 0
    int winrows = 0, wincols = 0, winrow0 = 0;
    int nomessageline = 0;  // 1 while this window shows no message line
    bool needlayout = true; // the window must be laid out and drawn again

    // --- Dispatch state ---
    bool commandmode = false; // keys never go to the data columns
    int firstactivation = 1;  // 1 = never run, 2 = has run

    bool messageShown = false; // a message covers the message line's default content
    int datarows = 0;          // window rows for data: winrows less the message line

    std::string filename;     // absolute name, or "UntitledN"
};
