// The refusals of the procedures that reshape the datatype tree, through the
// real binary: one table, each row a fresh editor whose column is shaped by
// keys (and a description file read first), then the refused procedure and
// its message. What the procedures do when they succeed, with the screens,
// are case folders (cases/datatypes-*), as is removemode on the last column.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

const char* const configuration =
    "keys 27 110 = newcontain\n"
    "keys 27 101 = repeatcontain\n"
    "keys 27 116 = stretchcontain\n"
    "keys 27 118 = levelout\n"
    "keys 27 113 = readcontain\n"
    "datatypedir types\n";

// {4-byte decimal, text}; the cursor starts on the number.
const char* const record =
    "zub-datatype:\r\nComposed(5,5,0,2,[\r\n  Digit(4,4,10,\"\",[],\"\",1,1),\r\n"
    "  Ascii(1,1,256,\".\",[],\"\",0,1)],\"\",[],\"\",1,1);\r\n";
// The same record behind a filter that takes items of 5 bytes only.
const char* const fixedRecord =
    "zub-datatype:\r\nComposed(5,5,0,2,[\r\n  Digit(4,4,10,\"\",[],\"\",1,1),\r\n"
    "  Ascii(1,1,256,\".\",[],\"\",0,1)],\"\",[Reverse(5,5,\"5\")],\"\",1,1);\r\n";
// {4-byte decimal, the text twice} behind a filter of 6-byte items.
const char* const fixedRepeat =
    "zub-datatype:\r\nComposed(6,6,0,2,[\r\n  Digit(4,4,10,\"\",[],\"\",1,1),\r\n"
    "  Repeat(2,2,256,2,[Ascii(1,1,256,\".\",[],\"\",0,1)],\"\",[],\"\",1,1)],\"\",[Reverse(6,6,\"6\")],\"\",1,1);\r\n";

struct Refusal {
    const char* name;
    const char* description;  // read as a new column first; null: the start's columns
    const char* setup;        // keys shaping the tree, ending in a wait for the result
    const char* procedure;    // the keys of the refused procedure
    const char* message;
    int bells;
};

const char* const onTheText = "<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>"
                              "<Right><wait:@-1 Ascii 1>";
// The text column repeated 4 times, then the cursor on the second
// repetition, or the column (the record around the repeat) made active.
const char* const textRepeatedCursorInside =
    "<M-e><wait:Nr Repeat>4<Enter><wait:@-1 4*Ascii 1><Right><wait:@-1 1:>";
const char* const textRepeatedColumnActive =
    "<M-e><wait:Nr Repeat>4<Enter><wait:@-1 4*Ascii 1><M-;><wait:@-1 Composed(4)>";

// Alt-; is uplevel and Alt-: downlevel by default, Ctrl-V removemode.
const Refusal refusals[] = {
    {"UplevelOnAPlainColumn", nullptr, "", "<M-;>", "No composed datatype", 0},
    {"LeveloutOfAPlainDatatype", nullptr, "", "<M-v>", "Can only levelout modes with children", 1},
    {"StretchOfAColumn", nullptr, "", "<M-t>", "No parent found", 1},
    // A new repeat is active as a whole until the cursor moves inside it.
    {"StretchOutOfARepeat", nullptr, textRepeatedCursorInside, "<M-t>", "Parent not composed", 1},
    {"LeveloutOfAColumnHoldingARepeat", nullptr, textRepeatedColumnActive, "<M-v>",
     "Repeat child should be leveled out first", 1},
    {"StretchOfTheFirstField", record, "", "<M-t>", "No left sibling", 1},
    {"StretchNextToAPlainField", record, onTheText, "<M-t>", "Left sibling isn't a composed", 1},
    {"LeveloutOfARecordColumnOfTwoFields", record, "<M-;><wait:@-1 Composed(5)>", "<M-v>",
     "Too many members", 1},
    {"LeveloutOfARecordOfTwoFieldsInARepeat", record,
     "<M-;><wait:@-1 Composed(5)><M-e><wait:Nr Repeat>2<Enter><wait:2*Composed(5)>"
     "<M-:><wait:@-1 Composed(5)>",
     "<M-v>", "Can't put more then one not without composed in repeat", 1},
    {"RemoveAgainstAFilter", fixedRecord, onTheText, "<C-v>", "Filter is in the way", 0},
    {"RepeatAgainstAFilter", fixedRecord, onTheText, "<M-e><wait:Nr Repeat>2<Enter>",
     "Filter or so in the way", 1},
    {"LeveloutOfARepeatAgainstAFilter", fixedRepeat, "<Right><Right><Right><Right><Right><Right>"
     "<Right><Right><Right><Right><Right><wait:@-1 Ascii 1><M-;><wait:@-1 2*Ascii 1>",
     "<M-v>", "Leaving out failed", 0},
};

// The data rows, without the message line.
std::string dataRows(const PtySession& s) {
    std::string rows;
    for (int r = 0; r < s.rows() - 1; r++)
        rows += s.row(r) + "\n";
    return rows;
}

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class TreeRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(TreeRefusal, ShowsItsMessageAndChangesNothing) {
    const Refusal& r = GetParam();
    TempDir dir;
    dir.write("in", std::string(30, 'a'));
    PtyOptions options = inDir(dir);
    options.env["ZUBRC"] = dir.write("zubrc", configuration);
    std::string keys = "<wait:Press F1>";
    if (r.description) {
        ASSERT_EQ(mkdir(dir.file("types").c_str(), 0755), 0);
        dir.write("types/t.zubda", r.description);
        keys += "<M-q><wait:t.zubda>t.zubda<Enter><Enter><wait:(a)ad field/(s)eparate?>s"
                "<wait:@-1 Digit-Dec 4>";
    }
    PtySession s({ZUB_BINARY, "in"}, options);
    ASSERT_TRUE(s.keys(keys + r.setup));
    const std::string before = dataRows(s);
    ASSERT_TRUE(s.keys(r.procedure));
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, r.message));
    EXPECT_TRUE(s.waitUntil([&] { return s.bells() == r.bells; }, std::to_string(r.bells) + " bells"));
    EXPECT_EQ(dataRows(s), before);
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TreeRefusal, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

} // namespace
