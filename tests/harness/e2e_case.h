// End-to-end cases kept as data: one folder per case holding the input
// file, the arguments, the keys and what is expected: the file, the screen,
// screen checks, the bells and the exit status (the format is described in
// tests/e2e/cases/README.md). A case runs in a fresh temporary directory on
// a PtySession.
#pragma once

#include "harness/pty_session.h"
#include "harness/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct E2eCase {
    std::string name;                      // the folder's name
    std::string dir;                       // the folder
    std::optional<Bytes> in;               // copied to "in" in the run directory
    std::optional<std::string> rc;         // copied to "zubrc" in the run directory
    std::vector<std::string> cmd;          // program and leading arguments; empty: the tested binary
    std::optional<std::vector<std::string>> args;  // absent: "in" when there is an input file
    std::map<std::string, std::string> env;
    int rows = 24, cols = 80;
    std::string keys;                      // key script (key_notation.h)
    std::string quit;                      // key script typed once screen and expect hold
    std::optional<Bytes> out;              // expected bytes of "in" after the run
    std::optional<std::string> screen;     // expected screen picture
    std::vector<std::string> expect;       // screen checks (screen_check.h), all at once
    std::optional<std::string> status;     // expected exit: "0", "4", "signal 15"
    std::optional<int> bells;              // how often the bell rang in the whole run

    // The run waits for the program's end: it has quit keys or something
    // to check at the end. The exit status is then checked, 0 unless given.
    bool waitsForEnd() const { return !quit.empty() || out || status || bells; }
};

// Stands for the absolute path of the run directory in cmd, args, env,
// keys, quit, screen and expect.
inline constexpr std::string_view runDirVariable = "$RUN";

// The names of the case folders under root, sorted; none when root is absent.
std::vector<std::string> findCases(const std::string& root);

// Reads the case in dir. Returns nullopt and sets error for a file that
// cannot be read or understood, or a case that checks nothing.
std::optional<E2eCase> loadCase(const std::string& dir, std::string& error);
// The same without asking for an expectation, for a case being written.
std::optional<E2eCase> readCase(const std::string& dir, std::string& error);

// A case started: its run directory laid out (in, rc as zubrc, files/) and
// the program running on a terminal in it, no key typed yet. The program
// gets TMPDIR set to the run directory and, with an rc, ZUBRC set to its
// zubrc, unless the case's env sets them.
class CaseRun {
  public:
    CaseRun(const E2eCase& testCase, const std::string& program);
    PtySession& session() { return *terminal; }
    const std::string& dir() const { return run.path(); }
    // Text with $RUN replaced by the run directory, and the other way round.
    std::string expand(std::string_view text) const;
    std::string shorten(std::string_view text) const;

  private:
    TempDir run;
    std::unique_ptr<PtySession> terminal;
};

// Runs the case with program as the binary under test (unless the case names
// its own cmd). On any mismatch the message holds the actual screen, a byte
// diff or the exit status.
::testing::AssertionResult runCase(const E2eCase& testCase, const std::string& program);
