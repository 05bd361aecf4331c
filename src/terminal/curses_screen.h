// The screen of the real terminal: ui/screen.h on curses. The application
// installs one at start-up; screen tests make one on a curses screen of their
// own (a pipe) after setTerminalModes.
#pragma once

#include <curses.h>

#include "core/keys.h"
#include "ui/screen.h"

// Reads the terminal through curses on one window (stdscr when null):
// wgetch, a window timeout for the Escape delay, no-delay mode for polling.
// A wait for a byte polls the terminal's input and the signal wake-up
// (core/signal_state.h) together, so a signal ends it without a jump.
class CursesKeySource : public KeySource {
  public:
    CursesKeySource(WINDOW* w, int inputFd) : win(w), input(inputFd) {}
    int next() override;
    int nextWithin(int tenths) override;
    int poll() override;
    void pushBack(int byte) override;
    void discard() override;
    void pause(int ms) override;

  private:
    // The window read through: this one (stdscr when null), or the screen
    // writer's key window while the writer sends the updates.
    WINDOW* window() const;
    // Waits until the terminal has input or a signal woke the wait; true
    // for input (or a terminal that is gone, which reading then tells).
    bool inputReady() const;
    WINDOW* win;
    int input;  // the descriptor curses reads the terminal from
};

// A curses window; the Window operations are the curses calls of the same
// meaning on it.
class CursesWindow : public Window {
  public:
    CursesWindow(WINDOW* handle, WindowKind kind, int inputFd)
        : win(handle), kind(kind), keyboard(handle, inputFd) {}
    ~CursesWindow() override;
    CursesWindow(const CursesWindow&) = delete;
    CursesWindow& operator=(const CursesWindow&) = delete;

    int rows() const override;
    int cols() const override;
    void attribute(ColourElement element) override;
    void background(ColourElement element) override;
    void text(int row, int col, const char* text, int n = -1) override;
    void character(int row, int col, unsigned char c) override;
    void add(const char* text, int n = -1) override;
    void addCharacter(unsigned char c) override;
    void blanks(int row, int col, int n) override;
    void erase() override;
    void moveCursor(int row, int col) override;
    void leaveCursor(bool leave) override;
    void touch() override;
    void stage() override;
    void show() override;
    void sendBand(int rows, int cols) override;
    KeySource& keys() override { return keyboard; }

    // The curses window, for tests that read it back.
    WINDOW* handle() const { return win; }

  private:
    WINDOW* win;
    WindowKind kind;
    CursesKeySource keyboard;
};

class CursesScreen : public Screen {
  public:
    // inputFd: the descriptor curses reads the terminal from.
    explicit CursesScreen(int inputFd = 0) : inputFd(inputFd), keyboard(nullptr, inputFd) {}
    bool ready() const override;
    int start() override;
    int restart() override;
    int refresh() override;
    void waitForResize() override;
    void end() override;
    void handOver() override;
    void takeBack() override;
    int height() const override;
    int width() const override;
    std::unique_ptr<Window> openWindow(int rows, int cols, int top, int left, WindowKind kind) override;
    void update() override;
    void holdUpdates() override;
    bool cleared() const override;
    void bell() override;
    void cursorVisible(bool visible) override;
    KeySource& keys() override { return keyboard; }
    int capability(const char* capname, unsigned char* out, int max) override;

  private:
    int inputFd;
    CursesKeySource keyboard;
};

// The curses window of w (which must be a CursesWindow), or null; for tests.
WINDOW* cursesWindow(const Window* w);
