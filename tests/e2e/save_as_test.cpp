// Saving under a name and opening by a typed name, through the real binary.
// The file dialog starts with its name field, which typing replaces; Enter
// there takes a name that matches nothing as the answer, or lists what it
// matches, and Enter in the list of files chooses one.
#include <gtest/gtest.h>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

// An untitled buffer saved as a new name creates that file (its one NUL
// byte) and is that file from then on.
TEST(SaveAs, UntitledBufferBecomesTheNewFile) {
    TempDir dir;
    PtySession s({ZUB_BINARY, "-e", "saveas"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Save as"));
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.type("new.bin");
    s.press("Enter");
    const std::string path = dir.file("new.bin");
    EXPECT_TRUE(s.waitForText("Saved all to " + path));
    EXPECT_EQ(readFile(path), Bytes{0});
    s.press("M-=");
    EXPECT_TRUE(s.waitForText(path + " 00001"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// The untitled buffer (first editor) opens a by its typed name, then tries
// to save itself over a, which that other editor shows: refused after the
// overwrite question, and a keeps its bytes.
TEST(SaveAs, OntoAFileAnotherEditorShowsIsRefused) {
    TempDir dir;
    const std::string a = dir.write("a", "AAAA");
    PtySession s({ZUB_BINARY, "-e", "opendirect", "-e", "saveas"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Filename: "));
    s.type("a");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.type("a");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Name:  a"));
    s.press("Enter");
    ASSERT_TRUE(s.waitForText(a + " exists, overwrite? (y/n)"));
    const int bells = s.bells();
    s.type("y");
    ASSERT_TRUE(s.waitForText("Name:  *")) << "the dialog comes back";
    // The refusal goes to the message line under the dialog.
    EXPECT_NE(s.output().find("User error: "), std::string::npos);
    // The bell may come just after the text it goes with.
    EXPECT_TRUE(s.waitUntil([&] { return s.bells() > bells; }, "the bell"));
    s.press("Esc");
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readFile(a), bytesOf("AAAA"));
}

// F2 on an untitled buffer saves it through save as, never into the zero
// file behind it.
TEST(SaveAs, SavingAnUntitledBufferAsksForAName) {
    TempDir dir;
    PtySession s({ZUB_BINARY}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Press F1 in menu and dialogs to get help"));
    s.press("F2");
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.type("first.bin");
    s.press("Enter");
    EXPECT_TRUE(s.waitForText("Saved all to " + dir.file("first.bin")));
    EXPECT_EQ(readFile(dir.file("first.bin")), Bytes{0});
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
