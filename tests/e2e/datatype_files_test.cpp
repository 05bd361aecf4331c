// Datatype description files through the real binary: a record built from
// the keyboard over a file of such records, written with savedatatype and
// read with readcontain into an editor on another file, the test reading
// the files between the sessions. The procedures of the tree one by one, the
// file dialog's directory and damaged files are case folders
// (cases/datatypes-*).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// One record of the file: a 4-byte unsigned number, a 2-byte signed one, a
// 4-byte float and a character, little-endian and packed (11 bytes).
struct Record {
    uint32_t number;
    int16_t small;
    float real;
    char letter;
};

Bytes recordsFile(const std::vector<Record>& records) {
    Bytes out;
    for (const Record& r : records) {
        unsigned char bytes[11];
        std::memcpy(bytes, &r.number, 4);
        std::memcpy(bytes + 4, &r.small, 2);
        std::memcpy(bytes + 6, &r.real, 4);
        bytes[10] = static_cast<unsigned char>(r.letter);
        out.insert(out.end(), bytes, bytes + 11);
    }
    return out;
}

// The procedures on keys of their own, and the datatype directory.
const char* const configuration =
    "keys 27 117 = addunsigned\n"
    "keys 27 105 = addSigned\n"
    "keys 27 102 = addFloat\n"
    "keys 27 101 = repeatcontain\n"
    "keys 27 119 = savedatatype\n"
    "keys 27 113 = readcontain\n"
    "datatypedir types\n";

PtyOptions session(TempDir& dir) {
    PtyOptions o = inDir(dir, 24, 150);
    o.env["ZUBRC"] = dir.file("zubrc");
    return o;
}

// A description file there before: the three number fields, as three
// datatypes of one file.
const char* const numberFields =
    "zub-datatype:\r\n"
    "\r\nDigit(4,4,10,\"\",[],\"\",1,1);\r\n"
    "\r\nSigned(2,2,10,\"\",[],\"\",1,1);\r\n"
    "\r\nFloat(4,4,0,\"\",[],\"\",1,1);\r\n";

// What savedatatype writes for the record repeated twice: the column is a
// composed datatype holding the repeat, which holds the record.
const char* const repeatedRecord =
    "zub-datatype:\r\n"
    "\r\nComposed(22,22,0,1,[\r\n"
    "  Repeat(22,22,0,2,[Composed(11,11,0,4,[\r\n"
    "    Digit(4,4,10,\"\",[],\"\",1,1),\r\n"
    "    Signed(2,2,10,\"\",[],\"\",1,1),\r\n"
    "    Float(4,4,0,\"\",[],\"\",1,1),\r\n"
    "    Ascii(1,1,256,\".\",[],\"\",0,1)],\"\",[],\"\",1,1)],\"\",[],\"\",1,1)],\"\",[],\"\",1,1);\r\n";

// n times the key.
std::string repeated(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; i++)
        keys += key;
    return keys;
}
std::string readText(const std::string& path) {
    const Bytes bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Waits for text on the message line (key scripts cannot wait for a label:
// its '>' would end the wait).
::testing::AssertionResult onMessageLine(PtySession& s, const std::string& text) {
    return s.waitForTextOnRow(s.rows() - 1, text);
}

std::string rights(int n) { return repeated("<Right>", n); }

} // namespace

// The record is made with the keyboard: each number field is added through
// its dialog as a field of the text column (a new field goes before the
// field under the cursor, after it from the field's right half on), then the
// record as a whole is repeated.
TEST(DatatypeFiles, RecordBuiltFromTheKeyboardIsSavedAndReadIntoAnotherFile) {
    TempDir dir;
    dir.write("zubrc", configuration);
    dir.write("a", recordsFile({{1, -2, 1.5f, 'a'}, {70000, 300, -0.25f, 'b'},
                                {4000000000u, -32768, 1e10f, 'c'}, {42, 7, 3.0f, 'd'}}));
    dir.write("b", recordsFile({{7, -1, 0.5f, 'w'}, {123456, 32767, -2.0f, 'x'},
                                {0, 0, 100.0f, 'y'}, {99, -99, 0.125f, 'z'}}));
    ASSERT_EQ(mkdir(dir.file("types").c_str(), 0755), 0);
    dir.write("types/fields.zubda", numberFields);
    {
        PtySession s({ZUB_BINARY, "a"}, session(dir));
        // A 4-byte decimal before the text, a 2-byte signed number after
        // the decimal, a float after the signed number.
        ASSERT_TRUE(s.keys("<wait:Press F1><M-u><wait:(*) Separate>4<M-a><Space><M-o><Enter>"
                           "<wait:!Nr bytes>"));
        ASSERT_TRUE(onMessageLine(s, "<0>Digit-Dec 4"));
        ASSERT_TRUE(s.keys(rights(6) + "<M-i><wait:Signed><M-n>2<M-o><Enter><wait:!Nr bytes>"));
        ASSERT_TRUE(s.keys(rights(8)));
        ASSERT_TRUE(onMessageLine(s, "<4>Signed-Dec 2"));
        ASSERT_TRUE(s.keys("<M-f><wait:long double><M-o><Enter><wait:!long double>"));
        // The record as a whole, then repeated twice.
        s.press("M-;");
        ASSERT_TRUE(onMessageLine(s, "Composed(11)"));
        ASSERT_TRUE(s.keys("<M-e><wait:Nr Repeat>2<Enter>"));
        ASSERT_TRUE(onMessageLine(s, "<0>2*Composed(11)"));
        EXPECT_TRUE(s.waitForRegion(1, "00000 01 00 00 00 FE FF 00 00 C0 3F 61 70 11 01 00 2C 01 00 00 80 BE 62 "
                                       "0000000001 -00002 00000000001.5 a 0000070000 000300 -000000000.25 b\n"
                                       "00022 00 28 6B EE 00 80 F9 02 15 50 63 2A 00 00 00 07 00 00 00 40 40 64 "
                                       "4000000000 -32768 000000001e+10 c 0000000042 000007 0000000000003 d\n"));
        // Each field of each repetition is named with its place in the item;
        // the cursor walks right through them.
        const struct {
            int at;  // character of the item
            const char* label;
        } labels[] = {{11, "<0>0:<0><4>Signed-Dec 2"}, {18, "<0>0:<0><6>Float 4"},
                      {32, "<0>0:<0><10>Ascii 1"},     {34, "<0>1:<11><11>Digit-Dec 4"}};
        int at = 0;
        for (const auto& l : labels) {
            SCOPED_TRACE(l.label);
            ASSERT_TRUE(s.keys(rights(l.at - at)));
            at = l.at;
            ASSERT_TRUE(onMessageLine(s, l.label));
        }
        ASSERT_TRUE(s.keys("<M-w><wait:Save (o)ne datatype or (a)ll datatypes?>o"
                           "<wait:Save datatype>saved.zubda<Enter><wait:@-1 Saved datatype info>"
                           "<M-w><wait:Save (o)ne datatype or (a)ll datatypes?>a"
                           "<wait:Save all datatypes>all.zubda<Enter><wait:@-1 Saved all datatypes>"));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
    EXPECT_EQ(readText(dir.file("types/saved.zubda")), repeatedRecord);
    const std::string hex = "Digit(1,1,16,\"\",[],\"\",1,1)";
    EXPECT_EQ(readText(dir.file("types/all.zubda")),
              std::string("zub-datatype:\r\n\r\n") + hex + ";\r\n" + (repeatedRecord + 15));

    // Another file of the same layout: the hex column and the record again,
    // with the other file's values, and the same description written back.
    PtySession s({ZUB_BINARY, "b"}, session(dir));
    ASSERT_TRUE(s.keys("<wait:Press F1><C-v><wait:!Press F1>"
                       "<M-q><wait:saved.zubda>saved.zubda<Enter><Enter>"
                       "<wait:(a)ad field/(s)eparate?>s"));
    EXPECT_TRUE(s.waitForRegion(1, "00000 07 00 00 00 FF FF 00 00 00 3F 77 40 E2 01 00 FF 7F 00 00 00 C0 78 "
                                   "0000000007 -00001 00000000000.5 w 0000123456 032767 -000000000002 x\n"
                                   "00022 00 00 00 00 00 00 00 00 C8 42 79 63 00 00 00 9D FF 00 00 00 3E 7A "
                                   "0000000000 000000 0000000000100 y 0000000099 -00099 000000000.125 z\n"));
    ASSERT_TRUE(s.keys(rights(34)));
    ASSERT_TRUE(onMessageLine(s, "<0>1:<11><11>Digit-Dec 4"));
    ASSERT_TRUE(s.keys("<M-w><wait:Save (o)ne datatype or (a)ll datatypes?>o"
                       "<wait:Save datatype>again.zubda<Enter><wait:@-1 Saved datatype info>"
                       // Over a file there already, once allowed.
                       "<M-w><wait:Save (o)ne datatype or (a)ll datatypes?>o"
                       "<wait:Save datatype>fields.zubda<Enter><wait:Name:  fields.zubda><Enter>"
                       "<wait:fields.zubda exists, overwrite? (y/n)>y<wait:@-1 Saved datatype info>"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readText(dir.file("types/again.zubda")), readText(dir.file("types/saved.zubda")));
    EXPECT_EQ(readText(dir.file("types/fields.zubda")), repeatedRecord);
}
