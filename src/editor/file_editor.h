// A FileEditor is one open file as the user sees it: the file store, the row
// of columns that show its bytes, the cursor, the undo history, the selection,
// the marks, the search state and its own curses window. Its procedures (the
// commands keys and menus run) are member functions, defined in the folder of
// the subsystem that owns each of them.
#pragma once

#include <curses.h>

#include <string>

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
    // --- Procedures of terminal and process control ---
    int suspend();
    int consoleresize();
    int rewrite();
    int titleset();

    // --- Window and geometry ---
    WINDOW* win = nullptr;  // owned; none before the first layout
    int winindex = 0;       // position among the shown editors, from 0
    int winrows = 0, wincols = 0, winrow0 = 0;
    int nomessageline = 0;  // 1 while this window shows no message line
    bool needlayout = true; // the window must be laid out and drawn again

    // --- Dispatch state ---
    bool commandmode = false; // keys never go to the data columns
    int firstactivation = 1;  // 1 = never run, 2 = has run

    std::string filename;     // absolute name, or "UntitledN"
};
