// Saving through the real binary where the test must act between keys:
// another program shortening the file, a symbolic link swapped in before
// the answer. The other saving tests are case folders (cases/typing-*,
// cases/save-as-*).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('a' + i % 26);
    return s;
}

// Puts the cursor on offset through the position dialog.
::testing::AssertionResult goTo(PtySession& s, const std::string& offset) {
    s.press("C-p");
    if (auto r = s.waitForText("Position:"); !r)
        return r;
    s.type(offset);
    s.press("Enter");
    return s.waitForTextOnRow(s.rows() - 1, std::string(5 - offset.size(), '0') + offset);
}

// Alt-x on a change not saved: the question comes, and "n" ends the program.
::testing::AssertionResult leaveWithoutSaving(PtySession& s, const std::string& path) {
    s.press("M-x");
    if (auto r = s.waitForText("Save changes " + path + " before leaving? (y/n/c)"); !r)
        return r;
    s.type("n");
    const ExitStatus status = s.waitExit();
    if (!status.exited() || status.code != 0)
        return ::testing::AssertionFailure() << "ended " << status;
    return ::testing::AssertionSuccess();
}

} // namespace

// Bytes typed where the file no longer reaches cannot be stored: the save
// says so, nothing is written, and leaving still asks.
TEST(Saving, FileShortenedByAnotherProgramKeepsTheTypedChangeUnsaved) {
    TempDir dir;
    const std::string f = dir.write("f", letters(5000));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    ASSERT_TRUE(goTo(s, "4500"));
    ASSERT_EQ(truncate(f.c_str(), 4000), 0);
    s.type("XYZ");
    ASSERT_TRUE(s.waitForTextOnRow(s.rows() - 1, "04503"));
    s.press("F2");
    // The question about the other program may come first.
    ASSERT_TRUE(s.waitUntil([&] { return s.screenContains("changed by other process") || s.screenContains("Not saved"); },
                            "the question or the refusal"));
    if (s.screenContains("changed by other process"))
        s.type("y");
    EXPECT_TRUE(s.waitForText("Not saved: the file holds only 4000 bytes"));
    EXPECT_FALSE(s.screenContains("Saved"));
    EXPECT_EQ(readFile(f), bytesOf(letters(4000)));
    EXPECT_TRUE(leaveWithoutSaving(s, f));
}

// The name is made a symbolic link to another file while the question is
// shown: the save is refused, and neither file is written.
TEST(Saving, SymbolicLinkSwappedInBeforeTheAnswerIsNotWrittenThrough) {
    TempDir dir;
    const std::string f = dir.write("f", "ORIGINAL");
    const std::string victim = dir.write("victim", "VICTIM!!");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.type("X");
    s.press("F2");
    ASSERT_TRUE(s.waitForText("Do you really want to save changes? (y/n)"));
    const std::string swap = dir.file("swap");
    ASSERT_EQ(symlink(victim.c_str(), swap.c_str()), 0);
    ASSERT_EQ(rename(swap.c_str(), f.c_str()), 0);
    s.type("y");
    EXPECT_TRUE(s.waitForText("Not saved: " + f + " is another file now"));
    EXPECT_EQ(readFile(victim), bytesOf("VICTIM!!"));
    EXPECT_TRUE(leaveWithoutSaving(s, f));
}
