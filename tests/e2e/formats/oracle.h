// The tools of a format as the judge of the layouts: an oracle script
// (tests/e2e/formats/oracles/NAME.py) makes files with the format's standard
// tools in a directory and prints, from what the tools themselves report,
// where each layout belongs and what its fields must show. Lines are fields
// separated by tabs:
//
//     file    NAME                         the file the views below are on
//     view    LAYOUT  OFFSET               a layout read onto a file offset
//     field   ITEM  PATH  KIND  VALUE      a field of item ITEM of that view
//
// KIND says how the shown text is compared with VALUE: "num" (a number in
// the field's own base, VALUE in decimal or 0x hexadecimal), "text" (the
// text without the blanks and the '.' of unprintable bytes at its end),
// "time" (a time stamp, runs of blanks counted as one), "words" (the same words in any order, bits shown as dashes dropped) and
// "letters" (the same letters in any order, dashes dropped).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OracleField {
    int item = 0;
    std::string path, kind, value;
};
struct OracleView {
    std::string file, layout;
    int64_t offset = 0;
    std::vector<OracleField> fields;
};
struct Oracle {
    std::vector<OracleView> views;
    std::string error;  // empty when the script ran and its output parsed
};

// Runs the oracle script name in dir.
Oracle runOracle(const std::string& name, const std::string& dir);

// A program's exit status and what it wrote.
struct Run {
    int status = -1;
    std::string out, err;
};
// Runs argv (no shell) in dir.
Run runProgram(const std::vector<std::string>& argv, const std::string& dir);

// Whether shown (a field's screen text) matches the expectation; why not
// in *why.
bool fieldMatches(const OracleField& expected, const std::string& shown, int base, std::string* why);
