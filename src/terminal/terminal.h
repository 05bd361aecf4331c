// The terminal under curses: setting it up, setting it up again after a size
// change, a continue signal or an interrupt, handing it to a shell or another
// program and taking it back, and its title. The rest of the program reaches
// it through the curses screen (terminal/curses_screen.h), which implements
// ui/screen.h on these operations; only the application calls them directly.
//
// On Linux there is no console handle: every console step is skipped.
// Keypad translation stays off (function keys arrive as byte sequences, see
// core/keys.h); input is cbreak, without echo and without newline translation.
#pragma once

#include <string>
#include <vector>

// The first set-up of curses on the terminal. Returns 0, -1 when curses
// cannot start.
int initTerminal();
// Puts a screen that was created otherwise (tests: newterm on a pipe) into
// the editor's modes: no echo, cbreak, no newline translation, eight-bit
// input, cursor hidden, full clear at the next refresh. The terminal then
// counts as set up.
void setTerminalModes();
// Ends curses and starts it again (the size is read anew). Returns 0.
int reinitTerminal();
// After an interrupt or a resize signal: reinitTerminal when the terminal's
// size differs from the size last read, else only the modes and a full
// repaint. Returns 0, or reinitTerminal's result.
int refreshTerminal();
// Blocks until a window-size signal arrives (its handler runs meanwhile),
// or returns at once when one came since the screen was last set up
// (resizePending); either way resizePending is cleared.
void waitForResizeSignal();
// Whether curses was ever set up (by initTerminal or setTerminalModes).
bool terminalStarted();
// The terminal's size as last read (LINES, COLS).
int terminalLines();
int terminalCols();
// Ends curses for good: the cursor shown again, the terminal restored.
void endTerminal();

// Hands the terminal to the user's shell until it exits. Returns 0 when a
// shell ran, 255 when none could be found.
int startShell();
// Stops the program through job control when a login shell controls it,
// else starts a shell. On return curses runs again; the caller sets the
// screen up again (resizePending is raised). Returns 0, or 255 when no shell
// could be found.
int suspendProgram();
// After a continue signal or a shell: curses restarted and a new screen
// asked for (resizePending).
void continueProgram();
// Around an external program the user works with in the foreground. After
// returnToScreen the size may differ: resizePending is then raised.
void leaveScreen();
void returnToScreen();

// Sets the terminal title (when DISPLAY was set at start).
void setTitle(const char* text);
// Arranges, once, for the title to become "Unknown" at exit.
void registerTitleReset();
// The process runs as the superuser (the title says "Adm: ").
bool runsAsAdministrator();

// --- Pieces with no terminal of their own, exposed for tests ---

// Runs path (no arguments, no shell in between) in a child process with
// the terminal handed over, waits for it and returns 0; -1 when fork fails.
// The child reports a failed exec on the error stream and exits with 4.
int runForegroundProgram(const char* path);
// Runs argv[0], looked up in PATH, with the arguments argv[1..] (no shell
// in between) in a child process with the terminal handed over, and waits
// for it. Returns its exit status; -1 when fork fails or argv is empty, 4
// (reported on the error stream by the child) when it cannot start, 128
// plus the signal's number when a signal ended it.
int runForegroundCommand(const std::vector<std::string>& argv);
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
