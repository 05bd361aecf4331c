// The refusals of the filter procedures, one row each, through the real
// binary: the procedure runs from Ctrl-N (bound by the configuration file)
// once the -e procedures have shaped the columns, and its message must stand
// on the message line, with the bell rung as often as given. Where a refused
// dialog comes back, the data row shows that nothing was added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/e2e_case.h"

namespace {

struct Refusal {
    const char* name;
    const char* in;
    std::vector<std::string> setup;  // -e procedures run first
    const char* procedure;           // bound to Ctrl-N
    const char* keys;
    std::vector<std::string> expect;
    int bells;
    const char* quit = "<M-x>";
};

const char* const eightBytes = "\x01\x02\x03\x04\x05\x06\x07\x08";
const char* const letters = "abcdefghijkl";

// Keys that make the hex column of four bytes (the -e prevmode, changebytes).
#define FOUR_BYTE_HEX "<wait:Nr bytes:>4<Enter><wait:04030201>"
// Keys that make the text column of four bytes (the -e changebytes).
#define FOUR_BYTE_TEXT "<wait:Nr bytes:>4<Enter><wait:abcd efgh>"

const Refusal refusals[] = {
    {"reorder unit that does not divide the item", eightBytes, {"prevmode", "changebytes"},
     "reorderunit", FOUR_BYTE_HEX "<C-n><wait:Order unit:><M-u>3<Enter><bells:1>",
     {"@-1 4 (number of bytes per item) should be devisiable by it", "Order unit:",
      "@1 00000 04030201 08070605 "},
     1, "<Esc><M-x>"},
    {"reorder unit larger than the item", eightBytes, {"prevmode", "changebytes"}, "reorderunit",
     FOUR_BYTE_HEX "<C-n><wait:Order unit:><M-u>5<Enter><bells:1>",
     {"@-1 The unit should be between 1 and 4", "Order unit:", "@1 00000 04030201 08070605 "}, 1,
     "<Esc><M-x>"},
    {"duplicate fewer than two times", letters, {}, "duplicate",
     "<wait:Press F1><C-n><wait:Duplicate how many times?>1<Enter>",
     {"@-1 User Error: 1 smaller then 2"}, 0},
    {"duplicate that does not divide the item", letters, {"changebytes"}, "duplicate",
     FOUR_BYTE_TEXT "<C-n><wait:Duplicate how many times?>3<Enter>",
     {"@-1 User Error: 4 (sizeof Ascii 4) not divisible by 3", "abcd efgh ijkl"}, 0},
    {"duplicate cancelled", letters, {}, "duplicate",
     "<wait:Press F1><C-n><wait:Duplicate how many times?><Esc>", {"@-1 Cancelled"}, 1},
    {"skip whose kept bytes do not divide the item", letters, {"changebytes"}, "addskip",
     FOUR_BYTE_TEXT "<C-n><wait:Skip  (num):><M-a>3<Enter>",
     {"@-1 Can't add filter", "Skip  (num):", "abcd efgh ijkl"}, 0, "<Esc><M-x>"},
    {"change bits of a column without bitfield", letters, {}, "changebitfield",
     "<wait:Press F1><C-n>", {"@-1 Not a bitfield"}, 0},
    {"change translation of a column without one", letters, {}, "changetranslate",
     "<wait:Press F1><C-n>", {"@-1 Create new translate with starttranslate"}, 1},
    {"labels of a column without translation", letters, {}, "selectlabels",
     "<wait:Press F1><C-n>", {"@-1 Can't find translate filter"}, 1},
    {"delete without an assignment", letters, {"starttranslate"}, "nop",
     "<wait:Assignments><M-d><Enter><bells:1>", {"@-1 System error: 0 not >=0 and <0", "Assignments"},
     1, "<Esc><M-x>"},
    // The last of the "Data Types" list is Repeat, whose settings would wrap
    // the editor's own column in a record.
    {"a composed label datatype", letters, {"starttranslate"}, "nop",
     "<wait:Assignments><M-y><Enter><wait:Data Types><M-[>4~<Enter><bells:1>",
     {"@-1 Repeat can't type values or labels", "Type Ascii-1", "!Nr Repeat"}, 1, "<Esc><M-x>"},
};

E2eCase caseOf(const Refusal& r) {
    E2eCase c;
    c.name = r.name;
    const std::string in = r.in;
    c.in = Bytes(in.begin(), in.end());
    std::vector<std::string> args;
    for (const std::string& p : r.setup) {
        args.push_back("-e");
        args.push_back(p);
    }
    args.push_back("in");
    c.args = args;
    c.rc = std::string("keys 14 = ") + r.procedure + "\n";
    c.keys = r.keys;
    c.expect = r.expect;
    c.bells = r.bells;
    c.quit = r.quit;
    return c;
}

TEST(FilterRefusals, EachSaysWhyAndChangesNothing) {
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(runCase(caseOf(r), ZUB_BINARY));
    }
}

}  // namespace
