// Refusals of the column procedures and the datatype settings dialogs
// through the real binary: each row types into a dialog what it refuses,
// waits for the refusal (a message on the message line, and the dialog
// shown again where it asks again), cancels, and checks that the columns
// are as they were. The procedures have no default keys; the configuration
// file binds them to Alt keys.
//
// Items of 16385 and 16387 bytes make an item group that no line can hold:
// the layout takes the product of item sizes that do not divide one another,
// and theirs passes its limit of 2^28 bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/e2e_case.h"

namespace {

const char* const bindings =
    "keys 27 121 = changebytes     # Alt-y\n"
    "keys 27 98 = changebase       # Alt-b\n"
    "keys 27 117 = addunsigned     # Alt-u\n"
    "keys 27 97 = naarASCII        # Alt-a\n"
    "keys 27 101 = emptycontain    # Alt-e\n"
    "keys 27 105 = addSigned       # Alt-i\n"
    "keys 27 111 = addFloat        # Alt-o\n"
    "keys 27 102 = addBitFlags     # Alt-f\n"
    "keys 27 103 = bitflagconfig   # Alt-g\n"
    "keys 27 110 = datatypeconfig  # Alt-n\n"
    "keys 27 109 = dataconfig      # Alt-m\n"
    "keys 27 116 = listtypes       # Alt-t\n"
    "keys 27 100 = datainfo        # Alt-d\n";

// The columns at start: hex and text, the text column active.
const char* const plainRow = "@1=00000 41 42 43 44                                           ABCD";

// The text column made 16385 bytes long. Its one item is cut by the end of
// the file, and the hex column holds 16385 items a line: the view scrolls far
// to the right, so the columns are checked by their labels (datainfo, Alt-d).
#define LONG_TEXT "<M-y><wait:Nr bytes:>16385<Enter><wait:!Nr bytes:><M-d><wait:@-1 Ascii 16385>"
// After a refusal: the text column is still active, as long as it was.
const char* const longTextKept = "@-1 Ascii 16385 ";

struct Refusal {
    const char* name;
    const char* keys;     // up to the refusal
    const char* message;  // the refusal on the message line ("": none)
    const char* then;     // the keys after it: cancelling the dialog
    int bells;
    std::vector<std::string> after;  // checks once every key is typed
};

// Cancels the dialog showing text and asks for the active column's label.
#define CANCEL(text) "<wait:" text "><Esc><wait:!" text "><M-d>"

const Refusal refusals[] = {
    // changebytes
    {"SizeWhoseGroupNoLineHolds",
     "<wait:Press F1>" LONG_TEXT "<F7><M-y><wait:Nr bytes:>16387<Enter>", "Too big for screen",
     CANCEL("Nr bytes:") "<wait:@-1 Digit-Hex 1 ><F8><M-d>", 1, {longTextKept}},
    // 16385 x 16383 bytes a line fit the limit, but not the screen copy of
    // 23 such lines: the layout would drop the text column to make room.
    {"SizeWhoseScreenCopyNoScreenHolds",
     "<wait:Press F1>" LONG_TEXT "<F7><M-y><wait:Nr bytes:>16383<Enter>", "Too big for screen",
     CANCEL("Nr bytes:") "<wait:@-1 Digit-Hex 1 ><F8><M-d>", 1, {longTextKept}},
    {"SizeOfATimeStamp",
     "<wait:Press F1><M-t><wait:Data Types><Down><Down><Down><Down><Down><Enter>"
     "<wait:32bit><M-s><Space><M-b><Enter><wait:@-1 Time_t 4><M-y>",
     "Number of bytes of this datatype can not be changed", "", 1,
     {"@1=00000 41 42 43 44 ABCD Mon Apr 17 07:22:41  2006"}},
    {"FloatOfTenBytes",
     "<wait:Press F1><M-o><wait:float><M-s><Space><M-f><Enter><wait:@-1 Float 4>"
     "<M-y><wait:Nr bytes:>10<Enter>",
     "Can not change to 10", CANCEL("Nr bytes:"), 1, {"@1 ABCD     00000781.0352", "@-1 Float 4 "}},
    // changebase
    {"BaseOfText", "<wait:Press F1><M-b>", "Base of this datatype can not be changed", "", 1,
     {plainRow}},
    {"BaseOf37", "<wait:Press F1><F7><M-b><wait:Base nr:>37<Enter>", "Can not change base to 37",
     CANCEL("Base nr:"), 1, {plainRow, "@-1 Digit-Hex 1 "}},
    // the bytes-and-base dialog, for a new datatype and for a shown one
    {"NewSignedOfNoBytes", "<wait:Press F1><M-i><wait:Nr bytes:><M-n>0<Enter>",
     "Can't change to 0 bytes", CANCEL("Nr bytes:"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"NewSignedOfBase37", "<wait:Press F1><M-i><wait:Nr bytes:><M-b>37<Enter>",
     "Can't change to 37 base", CANCEL("Nr bytes:"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"ShownDigitOfNoBytes",
     "<wait:Press F1><M-u><wait:Nr bytes:>4<Enter><wait:@-1 Digit-Dec 4>"
     "<M-n><wait:Nr bytes:>0<Enter>",
     "Can't change to 0 bytes", CANCEL("Nr bytes:"), 1,
     {"@1=00000 41 42 43 44             ABCD     1145258561", "@-1 Digit-Dec 4 "}},
    {"NewSignedWhoseGroupNoLineHolds",
     "<wait:Press F1>" LONG_TEXT "<M-i><wait:Nr bytes:><M-n>16387<M-s><Space><M-o><Enter>",
     "Adding Signed failed", "<M-d>", 1, {longTextKept}},
    // addunsigned
    {"UnsignedOfNoBytes", "<wait:Press F1><M-u><wait:Nr bytes:><Del><Enter><bells:1>", "",
     CANCEL("Nr bytes:"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"UnsignedOfCustomBase37",
     "<wait:Press F1><M-u><wait:Nr bytes:><M-m><Space><M-b>37<Enter><pause:300>", "",
     CANCEL("Nr bytes:"), 0, {plainRow, "@-1 Ascii 1 "}},
    {"UnsignedWhoseGroupNoLineHolds", "<wait:Press F1>" LONG_TEXT "<M-u><wait:Nr bytes:>16387<Enter>",
     "Adding Digit failed", CANCEL("Nr bytes:"), 1, {longTextKept}},
    // the Ascii dialog
    {"TextOfNoBytes", "<wait:Press F1><M-a><wait:No print:><M-n>0<Enter>",
     "Can't change to 0 bytes", CANCEL("No print:"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"TextWhoseGroupNoLineHolds",
     "<wait:Press F1>" LONG_TEXT "<M-a><wait:No print:><M-n>16387<M-s><Space><M-o><Enter>",
     "Adding subpart failed", "<M-d>", 1, {longTextKept}},
    // the Empty dialog
    {"EmptyOfNoBytes", "<wait:Press F1><M-e><wait:Show as:><M-n><Del><Enter>", "No lenght given",
     CANCEL("Show as:"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"EmptyWhoseGroupNoLineHolds",
     "<wait:Press F1>" LONG_TEXT "<M-e><wait:Show as:><M-s><Space><M-n>16387<M-o><Enter>",
     "Failed", "<M-d>", 1, {longTextKept}},
    // the BitFlags dialog
    {"BitFlagsWithoutLabels", "<wait:Press F1><M-f><wait:Not char><M-o><Enter>",
     "No bit flags specified", CANCEL("Not char"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"BitFlagsLabelOfBitEight", "<wait:Press F1><M-f><wait:Not char>8<M-l>R<Enter>",
     "8 outside range", CANCEL("Not char"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"BitFlagsLabelHoldingAComma", "<wait:Press F1><M-f><wait:Not char>0<M-l>R,W<Enter>",
     "A label can't hold , or `", "<M-l>R`W<Enter><bells:2>" CANCEL("Not char"), 2,
     {plainRow, "@-1 Ascii 1 "}},
    {"BitFlagsSeparatorHoldingABackquote",
     "<wait:Press F1><M-f><wait:Not char>0<M-l>R<Enter><wait:0: R><M-w>`<M-o><Enter>",
     "The separator can't hold `", CANCEL("Not char"), 1, {plainRow, "@-1 Ascii 1 "}},
    {"BitFlagsConfigOfText", "<wait:Press F1><M-g>", "Only applicable to BitFlags", "", 1,
     {plainRow}},
    // dataconfig
    {"NegativeApart", "<wait:Press F1><M-m><wait:Label:><M-a>-1<Enter><bells:1>", "",
     CANCEL("Label:"), 1, {plainRow, "@-1 Ascii 1 "}},
};

class ColumnRefusal : public ::testing::TestWithParam<int> {};

TEST_P(ColumnRefusal, ColumnsStayAsTheyWere) {
    const Refusal& r = refusals[GetParam()];
    E2eCase c;
    c.name = r.name;
    c.in = bytesOf("ABCD");
    c.rc = bindings;
    c.env["TZ"] = "UTC";
    c.keys = r.keys;
    if (*r.message)
        c.keys += std::string("<wait:@-1 ") + r.message + ">";
    c.keys += r.then;
    c.expect = r.after;
    c.quit = "<M-x>";
    c.bells = r.bells;
    EXPECT_TRUE(runCase(c, ZUB_BINARY));
}

INSTANTIATE_TEST_SUITE_P(Refusals, ColumnRefusal, ::testing::Range(0, int(std::size(refusals))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(refusals[info.param].name);
                         });

}  // namespace
