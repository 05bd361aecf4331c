// Selections through the real binary where a test looks at files besides
// the one edited, or runs in a directory of its own choosing: saving a
// selection (or the copy buffer) as bytes, saving it as the text a column
// shows and reading such text back elsewhere, and a target that cannot be
// written. The other selection tests are case folders (cases/selection-*).
//
// Keys: F12 starts or ends a selection, C-y copies it, M-p pastes, M-S saves
// it as bytes. The shown-text procedures have no default key: they run as
// start procedures (-e) after the moves that select.
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// Types name into the file dialog's name field and takes it: a new name at
// once, an existing one after it was listed.
void choose(PtySession& s, const std::string& name, bool exists) {
    s.type(name);
    s.press("Enter");
    if (exists) {
        s.waitForText("Name:  " + name);
        s.press("Enter");
    }
}

std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('A' + i % 26);
    return s;
}

} // namespace

// With a selection its bytes are saved; without one, the copy buffer.
TEST(Selection, SaveSelectWritesTheSelectionOrElseTheCopyBuffer) {
    TempDir dir;
    const std::string f = dir.write("f", "0123456789");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.press("F12");
    s.press("Right");  // 0 and 1
    s.press("C-y");
    ASSERT_TRUE(s.waitForText("Copied"));
    s.press("F12");
    for (int i = 0; i < 4; ++i)
        s.press("Right");  // offset 5
    s.press("F12");
    s.press("Right");
    s.press("Right");  // 5, 6 and 7
    s.press("M-S");
    ASSERT_TRUE(s.waitForText("Save Selection?"));
    choose(s, "sel.bin", false);
    ASSERT_TRUE(s.waitForText("Selection saved in " + dir.file("sel.bin")));
    EXPECT_EQ(readFile(dir.file("sel.bin")), bytesOf("567"));
    s.press("F12");
    s.press("M-S");
    ASSERT_TRUE(s.waitForText("Save Selection?"));
    choose(s, "copy.bin", false);
    ASSERT_TRUE(s.waitForText("Selection saved in " + dir.file("copy.bin")));
    EXPECT_EQ(readFile(dir.file("copy.bin")), bytesOf("01"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readFile(f), bytesOf("0123456789"));
}

// The hex column shows 18 items a row: a selection of 20 bytes is one full
// line and one of two items. Read back at offset 18 of another file, the
// text gives the same bytes there.
TEST(Selection, ShownHexTextSavedAndReadBackGivesTheSameBytes) {
    TempDir dir;
    const std::string f = dir.write("f", letters(40));
    {
        PtySession s({ZUB_BINARY, "-e", "prevmode", "-e", "setselect", "-e", "linedown", "-e",
                      "nextitem", "-e", "saveshown", "f"},
                     inDir(dir));
        ASSERT_TRUE(s.waitForText("Save selection in datatype as shown"));
        choose(s, "hex.txt", false);
        ASSERT_TRUE(s.waitForText("Selection saved in " + dir.file("hex.txt")));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
    std::string want;
    for (int i = 0; i < 20; ++i) {
        char item[4];
        snprintf(item, sizeof item, "%02X ", 'A' + i);
        want += item;
        if (i == 17 || i == 19)
            want += "\r\n";
    }
    const Bytes text = readFile(dir.file("hex.txt"));
    EXPECT_EQ(std::string(text.begin(), text.end()), want);

    const std::string g = dir.write("g", std::string(40, '.'));
    PtySession s({ZUB_BINARY, "-e", "prevmode", "-e", "linedown", "-e", "readshown", "g"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Insert file in shown datatype"));
    choose(s, "hex.txt", true);
    EXPECT_TRUE(saveWithF2(s, g));
    EXPECT_EQ(readFile(g), bytesOf(std::string(18, '.') + letters(20) + "..")); 
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// A target in a directory nobody may create files in (also root: /proc)
// is reported with a bell and the dialog comes again.
TEST(Selection, UnwritableTargetIsReportedAndAskedAgain) {
    TempDir dir;
    const std::string f = dir.write("f", "0123456789");
    PtyOptions o = inDir(dir);
    o.cwd = "/proc";
    PtySession s({ZUB_BINARY, "-e", "setselect", "-e", "nextitem", "-e", "saveselect", f}, o);
    ASSERT_TRUE(s.waitForText("Save Selection?"));
    const int bells = s.bells();
    choose(s, "zubtarget", false);
    EXPECT_TRUE(s.waitForOutput("Can't open /proc/zubtarget"));
    EXPECT_TRUE(s.waitUntil([&] { return s.bells() > bells; }, "the bell"));
    EXPECT_TRUE(s.waitForText("Save Selection?")) << "the dialog again";
    s.press("Esc");
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readFile(f), bytesOf("0123456789"));
}
