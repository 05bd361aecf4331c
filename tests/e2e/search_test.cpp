// Searching from the keyboard through the real binary: the search dialog,
// F3 for the next hit and the messages on the message line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Alt-s, the text typed over the Find field, then Enter.
::testing::AssertionResult searchFor(PtySession& s, const std::string& text) {
    s.press("M-s");
    if (auto r = s.waitForText("Find:"); !r)
        return r;
    s.type(text);
    s.press("Enter");
    return s.waitUntil([&] { return !s.screenContains("Find:"); }, "the dialog closes");
}

} // namespace

TEST(Search, FindsBytesThenTheNextHitWithF3) {
    TempDir dir;
    std::string data(300, '.');
    data.replace(40, 6, "needle");
    data.replace(210, 6, "needle");
    data.replace(260, 6, "needle");
    const std::string f = dir.write("data", data);
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    ASSERT_TRUE(searchFor(s, "needle"));
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Found needle")) << s.snapshot();
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00040")) << s.snapshot();

    s.press("F3");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00210")) << s.snapshot();
    EXPECT_TRUE(s.screenContains("Found needle"));

    // An emptied Find field goes on with the last search.
    ASSERT_TRUE(searchFor(s, "x\x7f"));
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00260")) << s.snapshot();
    EXPECT_TRUE(s.screenContains("Found needle"));

    s.press("F3");
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not found needle")) << s.snapshot();

    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Search, MissingPatternsAndNoPreviousSearchAreReported) {
    TempDir dir;
    const std::string f = dir.write("data", std::string(100, 'a') + "bc");
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("F3");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "No previous search"));

    const std::string before = s.row(0);
    ASSERT_TRUE(searchFor(s, "zzz"));
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not found zzz")) << s.snapshot();
    // The same columns as before the dialog.
    EXPECT_EQ(s.row(0), before);

    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Search, TextTypedAsDigitsIsConvertedAndSearched) {
    TempDir dir;
    const std::string f = dir.write("data", std::string(50, '.') + "ABCD" + std::string(50, '.'));
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("M-s");
    ASSERT_TRUE(s.waitForText("Find:"));
    s.type("ABCD");
    s.press("M-d");    // the Digit choice
    s.press("Enter");  // chosen: the text is written as decimal numbers
    ASSERT_TRUE(s.waitForText("(*) Digit")) << s.snapshot();
    // The four bytes as one number, whichever byte order the Digit has.
    EXPECT_TRUE(s.screenContains("1094861636") || s.screenContains("1145258561"))
        << s.snapshot();
    s.press("Enter");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Found 1")) << s.snapshot();
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00050")) << s.snapshot();

    // A lone hyphen is no number.
    s.press("M-s");
    ASSERT_TRUE(s.waitForText("Find:"));
    s.type("-");
    s.press("Enter");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Conversion failed")) << s.snapshot();
    EXPECT_TRUE(s.screenContains("Find:")) << "the dialog stays";
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Find:"); }, "Escape closes it"));

    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// An expression on the Digit choice runs over the decimal text of the items,
// forward only.
TEST(Search, ExpressionOverDecimalTextForwardOnly) {
    TempDir dir;
    const std::string f = dir.write("data", std::string(9, '.') + "ABCD" + std::string(51, '.'));
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("M-s");
    ASSERT_TRUE(s.waitForText("Find:"));
    s.press("M-r");
    s.type(" ");  // expression on
    s.press("M-w");
    s.type(" ");  // backward
    s.press("M-d");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("(*) Digit"));
    // Digits of ABCD read as one number in either byte order.
    s.type("4\\(5258\\|8616\\)");
    s.press("Enter");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Backward regex search is only supported in ascii"))
        << s.snapshot();
    s.press("M-w");
    s.type(" ");  // forward again
    s.press("Enter");
    // Found at the odd offset 9: every shift of the 4-byte grid is tried.
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Found 4")) << s.snapshot();
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00009")) << s.snapshot();
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// A search through a large file stops on "s", and the editor answers keys
// again at once.
TEST(Search, StopsOnSInALargeFile) {
    TempDir dir;
    const std::string f = dir.write("big", "");
    const int fd = open(f.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const off_t size = off_t(8) << 30;  // sparse: reads as zeros, costs no disk
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
    PtySession s({ZUB_BINARY, "big"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput("big"));

    s.press("M-s");
    ASSERT_TRUE(s.waitForText("Find:"));
    s.type("absent");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Searching for absent (press s to stop)")) << s.snapshot();
    s.type("s");
    // Scanning all 8 GiB takes longer than this wait (about 5 s here).
    const Millis soon{3000};
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not found absent", soon)) << s.snapshot();
    s.press("Down");
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "0000000017", soon)) << s.snapshot();

    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Search, BytesEntryMakesAOneByteDigit) {
    TempDir dir;
    const std::string f = dir.write("data", std::string(30, '.') + "," + std::string(30, '.'));
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("M-s");
    ASSERT_TRUE(s.waitForText("Find:"));
    s.press("M-d");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("(*) Digit"));
    EXPECT_TRUE(s.screenContains("Bytes:   4")) << s.snapshot();
    s.press("M-y");
    s.type("1");
    s.press("Enter");  // the Digit takes one byte per item
    ASSERT_TRUE(s.waitForText("Bytes:   1")) << s.snapshot();
    s.type("300");  // the dialog is back with the focus on the Find field  // its low byte: 44, a comma
    s.press("Enter");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Found 300")) << s.snapshot();
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00030")) << s.snapshot();

    // The next dialog shows the pattern in the chosen datatype.
    s.press("M-s");
    EXPECT_TRUE(s.waitForText("Find:   044")) << s.snapshot();
    s.press("Esc");
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

namespace {

// Alt-r with the two texts typed into the Find and the replace fields; waits
// for the first question.
::testing::AssertionResult replaceWith(PtySession& s, const std::string& find,
                                       const std::string& replacement) {
    s.press("M-r");
    if (auto r = s.waitForText("Replace:"); !r)
        return r;
    s.type(find);
    s.press("M-p");
    s.type(replacement);
    s.press("Enter");
    return s.waitForText("Ascii: Replace with " + replacement + " (y)es/(n)o/(s)top/(a)all)");
}

} // namespace

TEST(Replace, AsksForEveryHitAndReplacesAll) {
    TempDir dir;
    const std::string f = dir.write("data", "ab.ab.ab.ab");
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    // The cursor's own offset is searched too.
    ASSERT_TRUE(replaceWith(s, "ab", "XY")) << s.snapshot();
    s.type("y");
    ASSERT_TRUE(s.waitForText("XY.ab")) << s.snapshot();
    s.type("n");  // the second stays
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Replace with")) << s.snapshot();
    s.type("q");  // no answer: asked again
    s.type("a");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Done")) << s.snapshot();
    ASSERT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("XY.ab.XY.XY"));

    // The next dialog starts with both texts.
    s.press("M-r");
    ASSERT_TRUE(s.waitForText("Replace:"));
    EXPECT_TRUE(s.screenContains("XY")) << s.snapshot();
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Replace:"); }, "Escape closes it"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Replace, ExpressionMatchIsPutIntoTheReplacement) {
    TempDir dir;
    const std::string f = dir.write("data", "..ab..ab..");
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("M-r");
    ASSERT_TRUE(s.waitForText("Replace:"));
    s.press("M-r");
    s.type(" ");  // expression on
    s.press("M-f");
    s.type("a\\(b\\)");
    s.press("M-p");
    s.type("&x\\1");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("(y)es/(n)o/(s)top/(a)all)")) << s.snapshot();
    s.type("y");
    ASSERT_TRUE(s.waitForText("..abxbab..")) << s.snapshot();
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Replace with")) << "the second hit";
    s.type("s");  // stop before the second
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Replace with"); }, "stopped"));
    ASSERT_TRUE(saveWithF2(s, f));
    // The match "ab", then x and the sub-expression "b", over the bytes after it.
    EXPECT_EQ(readFile(f), bytesOf("..abxbab.."));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Replace, EmptyOrUnconvertibleReplacementKeepsTheDialog) {
    TempDir dir;
    const std::string f = dir.write("data", "abc");
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("M-r");
    ASSERT_TRUE(s.waitForText("Replace:"));
    s.type("b");
    s.press("Enter");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Use space to clear")) << s.snapshot();
    s.press("M-d");
    s.press("Enter");  // Digit: both texts converted (to nothing)
    ASSERT_TRUE(s.waitForText("(*) Digit"));
    s.type("7");
    s.press("M-p");
    s.type("-");
    s.press("Enter");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "User error: - is no -Dec")) << s.snapshot();
    EXPECT_TRUE(s.screenContains("Replace:"));
    s.press("Esc");
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// An expression over the decimal text: the digits matched are replaced in
// the text of the item, which is read back into its bytes.
TEST(Replace, ExpressionOverDecimalTextRewritesTheItem) {
    TempDir dir;
    const std::string f = dir.write("data", "ABCD....");
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("M-r");
    ASSERT_TRUE(s.waitForText("Replace:"));
    s.press("M-r");
    s.type(" ");  // expression on
    s.press("M-d");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("(*) Digit"));
    s.type("5258\\|8616");  // inside 1145258561 or 1094861636, by byte order
    s.press("M-p");
    s.type("0000");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Digit: Replace with 0000 (y)es/(n)o/(s)top/(a)all)"))
        << s.snapshot();
    s.type("y");
    // No further hit ends the loop.
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "Not found")) << s.snapshot();
    EXPECT_TRUE(s.waitUntil(
        [&] { return s.screenContains("1140000561") || s.screenContains("1090000636"); },
        "the new number"));
    ASSERT_TRUE(saveWithF2(s, f));
    const Bytes b = readFile(f);
    ASSERT_EQ(b.size(), 8u);
    const uint32_t little = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                            uint32_t(b[3]) << 24;
    const uint32_t big = uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 |
                         uint32_t(b[0]) << 24;
    EXPECT_TRUE(little == 1140000561u || big == 1090000636u) << little << " " << big;
    EXPECT_EQ(Bytes(b.begin() + 4, b.end()), bytesOf("...."));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
