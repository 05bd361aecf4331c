// Typing into the columns, undo and saving, through the real binary on a
// pseudo-terminal: the file's bytes afterwards tell what reached the disk.
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

TEST(Typing, TextAndHexDigitsReachTheFileWhenSaved) {
    TempDir dir;
    std::string f = dir.write("f", "0123456789");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.type("AB");  // the text column is active, the cursor on offset 0
    s.press("F7");   // the hex column, the cursor on the low digit of offset 2
    s.press("Left"); // its high digit
    s.type("7a");
    ASSERT_TRUE(s.waitInputConsumed());
    EXPECT_EQ(readFile(f), bytesOf("0123456789")) << "nothing is written before saving";
    EXPECT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("ABz3456789"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Typing, SaveAnsweredNoLeavesTheFile) {
    TempDir dir;
    std::string f = dir.write("f", "abcd");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.type("X");
    s.press("F2");
    ASSERT_TRUE(s.waitForText("Do you really want to save changes? (y/n)"));
    const int bells = s.bells();
    s.type("q"); // not an answer: the bell, pending keys dropped, the question again
    ASSERT_TRUE(s.waitUntil([&] { return s.bells() == bells + 1; }, "the bell after q"));
    s.type("n");
    EXPECT_TRUE(s.waitForText("Not saved"));
    EXPECT_EQ(readFile(f), bytesOf("abcd"));
    s.press("M-x");
    s.waitExit();
}

TEST(Typing, ARunOfTypingUndoesInOneStep) {
    TempDir dir;
    std::string f = dir.write("f", "abcdefgh");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.type("XYZ");
    s.press("C-u");
    EXPECT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("abcdefgh"));
    s.press("C-r");
    EXPECT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("XYZdefgh"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Typing, FiveThousandAndOneChangesUndoFiveThousandTimesThenRingTheBell) {
    TempDir dir;
    std::string f = dir.write("f", "....");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    // Each letter typed on offset 0 and the cursor back: a separate change.
    std::string keys;
    for (int i = 0; i < 5001; ++i)
        keys += std::string(1, char('a' + i % 26)) + "\x1b[D";
    s.type(keys);
    ASSERT_TRUE(s.waitInputConsumed());
    const int bells = s.bells();
    s.type(std::string(5000, '\x15')); // C-u
    ASSERT_TRUE(s.waitInputConsumed());
    EXPECT_EQ(s.bells(), bells) << "5,000 changes undone without a bell";
    s.press("C-u");
    EXPECT_TRUE(s.waitUntil([&] { return s.bells() == bells + 1; }, "the bell of the 5,001st undo"));
    EXPECT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("a...")) << "only the first change stays";
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// Alt-. asks how often; the keys up to the next Alt-. are played that often.
TEST(Typing, RepeatPlaysTheKeysTheGivenNumberOfTimes) {
    TempDir dir;
    std::string f = dir.write("f", "..........");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.press("M-.");
    ASSERT_TRUE(s.waitForText("How often?"));
    s.type("3"); // replaces the proposed 2
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Type any number of keys (end with M-.)"));
    s.type("ab");
    s.press("M-.");
    ASSERT_TRUE(s.waitForText("Repeat 3 times"));
    EXPECT_TRUE(saveWithF2(s, f));
    EXPECT_EQ(readFile(f), bytesOf("ababab...."));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
