// Curses on a pipe, for screen tests: a SCREEN of a fixed size whose output
// goes to /dev/null and whose input comes from a pipe the test writes to.
// Code under test draws into windows as usual; the test reads the windows
// back as text pictures (mvwin_wchnstr underneath, so wide characters come
// back as UTF-8) and feeds keys through the pipe.
//
// Only one ScreenHarness may exist at a time (curses has one current
// screen). The object owns the SCREEN, the /dev/null stream and both pipe
// ends; the destructor ends curses and deletes the screen.
#pragma once

#include "harness/screen_picture.h"
#include "ui/screen.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct ScreenHarnessOptions {
    int rows = 24;
    int cols = 80;
    std::string term = "xterm-256color";  // terminfo entry curses loads
    bool colours = true;                  // call start_color() when the terminal has colours
};

class ScreenHarness {
  public:
    // Throws std::runtime_error when the pipe, /dev/null or newterm fail.
    ScreenHarness() : ScreenHarness(ScreenHarnessOptions{}) {}
    explicit ScreenHarness(const ScreenHarnessOptions& options);
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    SCREEN* screen() const { return scr; }
    int rows() const { return LINES; }
    int cols() const { return COLS; }

    // Makes bytes readable by wgetch/getch (and read(2) on inputFd()).
    // Returns false when the pipe is closed or full (64 KiB).
    bool feedInput(std::string_view bytes);
    // Closes the writing end: further reads see end of input (wgetch gives ERR).
    void closeInput();
    int inputFd() const { return inputRead; }

    // Changes the size of curses' screen (resizeterm); stdscr follows.
    void resize(int rows, int cols);

  private:
    SCREEN* scr = nullptr;
    FILE* out = nullptr;    // /dev/null, where curses writes
    FILE* in = nullptr;     // reading end of the pipe as a stream for newterm
    int inputRead = -1;     // the pipe's reading end (owned by `in`)
    int inputWrite = -1;    // the pipe's writing end, -1 once closed
};

// One row of a window as UTF-8, trailing spaces trimmed unless trim is false.
// An empty string for a row outside the window.
std::string windowRow(WINDOW* win, int row, bool trim = true);
// Every row of the window.
std::vector<std::string> windowRows(WINDOW* win);
// The window as a normalised picture (see screen_picture.h).
std::string windowPicture(WINDOW* win);
// Compares the whole window with a picture; the message shows both on failure.
::testing::AssertionResult windowMatches(WINDOW* win, std::string_view picture);

// The video attributes (A_BOLD, A_REVERSE, ... without colour and character)
// and colour pair of one cell; 0 and 0 outside the window.
struct CellLook {
    attr_t attrs = 0;
    short pair = 0;
};
CellLook windowCell(WINDOW* win, int row, int col);
// The same for a window of zub's screen (ui/screen.h), which must be a
// curses window (terminal/curses_screen.h).
std::string windowRow(const Window* win, int row, bool trim = true);
std::vector<std::string> windowRows(const Window* win);
std::string windowPicture(const Window* win);
::testing::AssertionResult windowMatches(const Window* win, std::string_view picture);
CellLook windowCell(const Window* win, int row, int col);

// One letter per column of a row saying how it is drawn: '.' plain,
// 'r' reverse, 'b' bold, 'u' underline, 's' standout-only, '*' more than one
// of them. Colour pairs are not shown. Handy for checking highlights.
std::string windowStyleRow(WINDOW* win, int row);
std::string windowStyleRow(const Window* win, int row);
