// A program running on a pseudo-terminal, its output interpreted by a
// terminal emulator (libvterm) of the same size, for end-to-end tests:
//
//     PtySession s({ZUB_BINARY, "-h"});
//     EXPECT_TRUE(s.waitForText("Usage: zub"));
//     EXPECT_EQ(s.waitExit().code, 0);
//
// The session owns the child process (its own session and process group on
// the terminal), the pty master and slave and the emulator. Keys are sent as
// xterm sends them; queries of the program (device attributes, cursor
// position) are answered by the emulator. Every wait polls the terminal with
// a deadline, so a test never hangs: the default timeout is generous for
// sanitizer builds and is scaled by the environment variable
// ZUB_TEST_TIMEOUT_SCALE. The destructor kills the child's process group.
#pragma once

#include "harness/key_notation.h"
#include "harness/repeat_expander.h"
#include "harness/screen_picture.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

using Millis = std::chrono::milliseconds;

// The default wait: 10 s times ZUB_TEST_TIMEOUT_SCALE (when set and positive).
Millis defaultTimeout();

struct PtyOptions {
    int rows = 24;
    int cols = 80;
    // Working directory of the child; empty keeps the test's own.
    std::string cwd;
    // Variables set for the child on top of the base environment: PATH,
    // TMPDIR, USER, LOGNAME and the sanitizer options are inherited, TERM is
    // xterm-256color, LANG is C.UTF-8, HOME is cwd when cwd is given (so no
    // personal configuration leaks into a test) and inherited otherwise.
    // Nothing else is inherited (no NO_COLOR, no XDG_*, no LINES/COLUMNS).
    std::map<std::string, std::string> env;
    // Variables removed from the base environment (for example "HOME").
    std::vector<std::string> unsetEnv;
    // After a lone Escape, the next key waits until the program has read the
    // Escape and this long more, so that the program's escape delay sees a
    // lone Escape rather than the start of an Alt key. Zero disables.
    Millis escapePause{300};
};

// How the child ended.
struct ExitStatus {
    enum Kind { Running, Exited, Signalled, TimedOut };
    Kind kind = Running;
    int code = -1;   // exit code when Exited, else -1
    int signal = 0;  // the signal when Signalled, SIGKILL when TimedOut
    bool exited() const { return kind == Exited; }
    bool signalled() const { return kind == Signalled; }
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

struct CursorPos {
    int row = 0;
    int col = 0;
    bool operator==(const CursorPos&) const = default;
};
std::ostream& operator<<(std::ostream& out, const CursorPos& pos);

// Look of one cell of the emulated screen.
struct ScreenCell {
    std::string text;  // UTF-8, "" for an empty cell
    int width = 1;     // 2 for a wide character
    bool bold = false, underline = false, reverse = false, italic = false, blink = false;
    int fg = -1;       // palette index 0-255, -1 default colour, -2 direct RGB
    int bg = -1;
};

class PtySession {
  public:
    // Starts argv[0] (searched in PATH when it has no '/'). When the program
    // cannot be started the child prints why and exits with 127.
    explicit PtySession(std::vector<std::string> argv, PtyOptions options = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    pid_t pid() const { return child; }
    int rows() const { return nrows; }
    int cols() const { return ncols; }

    // --- input ---
    // Types text as its bytes (UTF-8 stays UTF-8).
    void type(std::string_view text);
    // Sends one key by name (see key_notation.h): "Esc", "C-x", "M-a", "F5",
    // "Up" (ESC [ A, or ESC O A once the program switched the cursor keys to
    // application mode), "S-Tab", "x1b". An unknown name fails the test.
    void press(std::string_view keyName);
    // Runs a key script (see key_notation.h). Fails (with the screen in the
    // message) at the first <wait:> that times out or a script error.
    ::testing::AssertionResult keys(std::string_view script, Millis timeout = defaultTimeout());
    // Sends a stroke: its fixed bytes, or what the emulator makes of its key.
    void send(const KeyStroke& stroke);
    // Waits until the program has read everything typed so far; false when
    // it has not within the timeout (for example in canonical mode).
    bool waitInputConsumed(Millis timeout = defaultTimeout());

    // --- waiting for the screen ---
    // Each returns success as soon as the condition holds, or a failure
    // carrying the screen picture once the timeout has passed or the child
    // has exited and its output is used up.
    ::testing::AssertionResult waitForText(std::string_view text, Millis timeout = defaultTimeout());
    ::testing::AssertionResult waitForTextOnRow(int row, std::string_view text,
                                                Millis timeout = defaultTimeout());
    // The whole screen equals the picture (see screen_picture.h).
    ::testing::AssertionResult waitForScreen(std::string_view picture, Millis timeout = defaultTimeout());
    // Rows first .. first + n equal the n rows of the picture.
    ::testing::AssertionResult waitForRegion(int first, std::string_view picture,
                                             Millis timeout = defaultTimeout());
    // Every check holds at the same time (see screen_check.h). On a failure
    // the message names the checks that did not hold.
    ::testing::AssertionResult waitForChecks(const std::vector<ScreenCheck>& checks,
                                             Millis timeout = defaultTimeout());
    ::testing::AssertionResult waitUntil(const std::function<bool()>& condition,
                                         std::string_view what, Millis timeout = defaultTimeout());
    // The program has written text at some time (it may be covered since:
    // the editor's file information lies under the start-up message).
    ::testing::AssertionResult waitForOutput(std::string_view text, Millis timeout = defaultTimeout());
    // Reads whatever output is there now, without waiting.
    void poll();

    // --- reading the screen (as of the last output read) ---
    std::string row(int r, bool trim = true) const;  // UTF-8
    std::vector<std::string> screenRows(bool trim = true) const;
    std::string screenText() const;  // normalised picture
    bool screenContains(std::string_view text) const;
    bool holds(const ScreenCheck& check) const;
    // The picture as a raw string literal ready to paste into a test.
    std::string snapshot() const;
    // Prints the snapshot with row numbers to stdout, for writing tests.
    void printSnapshot() const;
    ScreenCell cell(int r, int c) const;
    // One letter per column: '.' plain, 'r' reverse, 'b' bold, 'u'
    // underline, '*' more than one of them.
    std::string styleRow(int r) const;
    std::vector<std::string> styleRows() const;
    // One character per column for the foreground colour: '.' the default,
    // '0'-'9' and 'a'-'f' palette colours 0-15, '+' any other.
    std::string colourRow(int r) const;
    std::vector<std::string> colourRows() const;
    CursorPos cursor() const;
    bool cursorVisible() const { return cursorShown; }
    bool altScreen() const { return altScreenOn; }
    std::string title() const { return windowTitle; }
    int bells() const { return bellCount; }

    // --- the terminal ---
    // New size for the pty (the kernel sends SIGWINCH to the program's
    // foreground process group) and for the emulator.
    void resize(int rows, int cols);
    // Sends a signal to the child's process group.
    void sendSignal(int sig);
    // Closes the terminal as a window closing would: the program gets
    // SIGHUP and no further output can be read.
    void hangUp();

    // --- the end ---
    bool running();
    // Waits for the child to end, reading its output meanwhile. On timeout
    // kills the process group and returns kind TimedOut. Calling it again
    // returns the same status.
    ExitStatus waitExit(Millis timeout = defaultTimeout());
    // Everything the program wrote to the terminal so far.
    const std::string& output() const { return raw; }
    // Checks that the program handed the terminal back as it found it: not in
    // the alternate screen, cursor visible, cursor keys in normal mode,
    // echo, canonical input and signals on again.
    ::testing::AssertionResult terminalRestored();

  private:
    void start(const std::vector<std::string>& argv, const PtyOptions& options);
    void setUpEmulator();
    // Reads output until the deadline or until something was read; true when
    // something was.
    bool pump(Millis timeout);
    void feed(const char* bytes, size_t n);
    // Writes queued input to the master, reading output meanwhile.
    void flushInput();
    void paceAfterEscape();
    void noteExit();
    std::string describe() const;

    friend struct PtyCallbacks;  // the emulator's callbacks

    pid_t child = -1;
    int master = -1;        // non-blocking; -1 after hangUp
    int slave = -1;         // kept open to see how much input is unread
    int pidfd = -1;         // readable when the child ends; -1 if unsupported
    bool reaped = false;    // the zombie has been collected
    ExitStatus status;      // kind Running until the child ended
    termios initialModes{}; // the slave's modes before the program ran

    RepeatExpander repeats;  // the output as the emulator is given it
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    int nrows, ncols;
    std::string raw;        // all output of the program
    std::string pendingInput;  // keys and query answers not yet written
    bool cursorShown = true;
    bool altScreenOn = false;
    std::string windowTitle;
    int bellCount = 0;

    Millis escapePause;
    bool lastSentLoneEscape = false;
    std::chrono::steady_clock::time_point escapeSentAt;
};

// Whether the last setting of DEC private mode `mode` (CSI ? mode h / l) in
// the output was set (true), reset (false), or never made (nullopt).
std::optional<bool> lastPrivateMode(std::string_view output, int mode);
