// Typing and undo through the real binary on a pseudo-terminal, where a loop
// makes the keys (the other typing tests are case folders under cases/).
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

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
