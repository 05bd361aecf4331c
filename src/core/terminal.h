// The terminal: setting curses up, setting it up again after a size change,
// a continue signal or an interrupt, handing the terminal to a shell or
// another program and taking it back, and the terminal title.
//
// On Linux there is no console handle: every console step is skipped.
// Keypad translation stays off (function keys arrive as byte sequences, see
// keys.h); input is cbreak, without echo and without newline translation.
#pragma once

#include <string>

class FileEditor;

// The terminal size as last read from curses (LINES, COLS).
extern int lines;
extern int cols;
// Curses has been initialised by initTerminal.
extern bool terminalReady;
// DISPLAY was set when the program started: the title sequence is written.
extern bool displaySet;
// The process runs as the superuser (the title says "Adm: ").
extern bool isAdministrator;

// Screen pieces that belong to other subsystems (the editor list of the main
// loop, the menu bar), plugged in by them at start-up. Every hook may be null
// and is then skipped; refreshStep falls back on the editor's needlayout.
struct TerminalHooks {
    // Menu bar: delete the bar and drop-down windows.
    void (*deleteMenuWindows)() = nullptr;
    // Menu bar: create and draw the bar; -1 when curses cannot create it.
    int (*drawMenuBar)() = nullptr;
    // Menu bar: when it is narrower than width, make it one line that wide.
    void (*widenMenuBar)(int width) = nullptr;
    // Editor list: every shown window must be laid out and drawn again.
    void (*setRedrawAll)() = nullptr;
    // Editor list: when the current editor is not shown, show it alone.
    void (*showCurrentAlone)() = nullptr;
    // Editor list: redrawAll is set or this editor's slot is not shown.
    bool (*needsLayout)(const FileEditor& editor) = nullptr;
    // Editor list: lay the windows out; -1 when the screen is too small.
    int (*layoutWindows)() = nullptr;
};
extern TerminalHooks terminalHooks;

// The first set-up of curses on the terminal. Returns 0, -1 when curses
// cannot start.
int initTerminal();
// Puts a screen that was created otherwise (tests: newterm on a pipe) into
// the editor's modes: no echo, cbreak, no newline translation, eight-bit
// input, cursor hidden, full clear at the next refresh.
void setTerminalModes();
// Ends curses and starts it again (the size is read anew), redraws the menu
// bar. Returns 0, or -1 when drawing the menu bar failed.
int reinitTerminal();
// After an interrupt or a resize signal: reinitTerminal when the terminal's
// size differs from lines x cols, else only the modes and a full repaint.
// Returns 0, or reinitTerminal's result.
int refreshTerminal();
// reinitTerminal, clear resizePending, widen the menu bar, set redrawAll.
int screenChanged();
// The screen part of an editor's refresh: rebuild the screen after a noted
// resize and lay the windows out when needed, waiting for a usable size.
void refreshStep(FileEditor& editor);
// Blocks until a window-size signal arrives (its handler runs meanwhile).
void waitForResizeSignal();

// Hands the terminal to the user's shell until it exits. Returns 0 when a
// shell ran, 255 when none could be found.
int startShell();
// Stops the program through job control when a login shell controls it,
// else starts a shell. Returns 0, or 255 when no shell could be found.
int suspendProgram();
// After a continue signal or a shell: restart curses and rebuild the screen.
void continueProgram();
// Around an external program the user works with in the foreground.
void leaveScreen();
void returnToScreen();

// Sets the terminal title (when DISPLAY was set at start).
void setTitle(const char* text);
// Arranges, once, for the title to become "Unknown" at exit.
void registerTitleReset();

// --- Pieces with no terminal of their own, exposed for tests ---

// Runs path (no arguments, no shell in between) in a child process with
// the terminal handed over, waits for it and returns 0; -1 when fork fails.
// The child reports a failed exec on the error stream and exits with 4.
int runForegroundProgram(const char* path);
// The shell startShell runs: SHELL when set and not empty, else /bin/sh when
// executable, else COMSPEC when set; empty when none applies.
std::string chooseShell(const char* shell, bool binShExecutable, const char* comspec);
// The prompt that tells the user how to return: "exit to return to zub",
// a newline and the old PS1 (or "\w# "), at most 100 characters.
std::string shellPrompt(const char* oldPrompt);
// The title text: "Adm: " for the superuser, "zub ", then the terminal name
// without "/dev/" and a space when known, then the file name; at most 200
// characters.
std::string titleText(bool admin, const char* ttyName, const std::string& fileName);
// The terminal's title sequence ESC ] 0 ; text BEL, with every control
// character of text (C0, DEL, C1) and every invalid UTF-8 byte replaced by
// '?', so a file name cannot smuggle other sequences to the terminal.
std::string titleSequence(const char* text);
// Whether the executable of process pid is one of the system's login shells.
bool runsLoginShell(int pid);
