// Saving and the undo keys through the real binary on a pseudo-terminal.
#include <gtest/gtest.h>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

TEST(SaveUndo, SaveWithoutChangesSaysSoAndLeavesTheFile) {
    TempDir dir;
    std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));
    s.press("F2");
    EXPECT_TRUE(s.waitForText("Nothing to save"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readFile(f), bytesOf("data"));
}
