// Marks saved to a marks file and read back into a new session, through the
// real binary: the test looks at the file between the two sessions. Making,
// reaching, stepping through and listing marks are case folders
// (cases/marks-*).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// 100 bytes with a recognisable word at offsets 10, 20 and 30.
std::string markedData() {
    std::string d(100, '.');
    d.replace(10, 5, "alpha");
    d.replace(20, 4, "beta");
    d.replace(30, 5, "gamma");
    return d;
}

std::string shownOffset(const PtySession& s) {
    std::string last = s.row(s.rows() - 1);
    return last.size() >= 5 ? last.substr(last.size() - 5) : last;
}

::testing::AssertionResult atOffset(PtySession& s, const std::string& offset) {
    return s.waitUntil([&] { return shownOffset(s) == offset; }, "offset " + offset);
}

// Puts the cursor on offset n through the position dialog.
void moveTo(PtySession& s, int n) {
    s.press("C-p");
    ASSERT_TRUE(s.waitForText("(*) All"));
    s.type(std::to_string(n));
    s.press("Enter");
    char shown[8];
    std::snprintf(shown, sizeof shown, "%05d", n);
    ASSERT_TRUE(atOffset(s, shown));
}

// Makes a mark on key at offset n.
void markAt(PtySession& s, int n, const std::string& key) {
    moveTo(s, n);
    s.press("C-g");
    ASSERT_TRUE(s.waitForText("Mark: Type key"));
    s.type(key);
    ASSERT_TRUE(s.waitForText("Mark made"));
}

PtyOptions withConfiguration(TempDir& dir, const std::string& text) {
    PtyOptions o = inDir(dir);
    o.env["ZUBRC"] = dir.write("zubrc", text);
    return o;
}

} // namespace

TEST(Marks, SavedMarksFileReadsBackInANewSession) {
    TempDir dir;
    std::string f = dir.write("f", markedData());
    const std::string config = "keys 14 = savemarks\nkeys 0x0f = readmarks\nkeys 0x0b = clearmarks\n";
    {
        PtySession s({ZUB_BINARY, "f"}, withConfiguration(dir, config));
        ASSERT_TRUE(s.waitForOutput(f));
        markAt(s, 10, "a");
        markAt(s, 30, "\x1b[15~");
        s.press("C-n");
        ASSERT_TRUE(s.waitForText("Save Marks"));
        s.type("m.zubm");
        s.press("Enter");
        ASSERT_TRUE(s.waitForText("Marks saved to " + dir.file("m.zubm")));
        s.press("C-k");
        ASSERT_TRUE(s.waitForText("Do you really want to clear all marks? (y/n)"));
        s.type("y");
        EXPECT_TRUE(s.waitForText("2 marks deleted"));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
    const Bytes saved = readFile(dir.file("m.zubm"));
    ASSERT_EQ(saved.size(), 300u + 2 * 77 + 9);
    EXPECT_EQ(saved[296], 2) << "the record count";

    PtySession s({ZUB_BINARY, "f"}, withConfiguration(dir, config));
    ASSERT_TRUE(s.waitForOutput(f));
    s.press("C-o");
    ASSERT_TRUE(s.waitForText("Save Marks"));
    s.type("m.zubm");
    s.press("Enter");  // the name matches a file: the list of files
    ASSERT_TRUE(s.waitForText("Name:  m.zubm"));
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("2 marks added"));
    s.press("M-g");
    s.press("F5");
    EXPECT_TRUE(atOffset(s, "00030"));
    s.press("M-g");
    s.type("a");
    EXPECT_TRUE(atOffset(s, "00010"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
