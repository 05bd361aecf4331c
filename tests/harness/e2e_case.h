// End-to-end cases kept as data: one folder per case holding the input
// file, the arguments, the keys and the expected file, screen and exit
// status (the format is described in tests/e2e/cases/README.md). A case runs
// in a fresh temporary directory on a PtySession.
#pragma once

#include "harness/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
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
    std::optional<Bytes> out;              // expected bytes of "in" after the run
    std::optional<std::string> screen;     // expected screen picture
    std::optional<std::string> status;     // expected exit: "0", "4", "signal 15"
};

// The names of the case folders under root, sorted; none when root is absent.
std::vector<std::string> findCases(const std::string& root);

// Reads the case in dir. Returns nullopt and sets error for a file that
// cannot be read or understood.
std::optional<E2eCase> loadCase(const std::string& dir, std::string& error);

// Runs the case with program as the binary under test (unless the case names
// its own cmd). On any mismatch the message holds the actual screen, a byte
// diff or the exit status.
::testing::AssertionResult runCase(const E2eCase& testCase, const std::string& program);
