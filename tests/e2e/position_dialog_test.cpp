// The position dialog through the real binary.
#include <gtest/gtest.h>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// The row of the screen that holds text, or -1.
int rowOf(const PtySession& s, const std::string& text) {
    for (int r = 0; r < s.rows(); ++r)
        if (s.row(r).find(text) != std::string::npos)
            return r;
    return -1;
}

}  // namespace

TEST(PositionDialog, OpensWithCtrlPTakesANumberAndKeepsIt) {
    TempDir dir;
    const std::string f = dir.write("data", std::string(300, 'q'));
    PtySession s({ZUB_BINARY, "data"}, inDir(dir));
    ASSERT_TRUE(s.waitForOutput(f));

    s.press("C-p");
    ASSERT_TRUE(s.waitForText("(*) All"));
    EXPECT_TRUE(s.screenContains("[x] Forward      [x] Edge file"));
    EXPECT_TRUE(s.screenContains("[ ] Boundaries"));
    EXPECT_TRUE(s.screenContains("( ) Hex"));
    // The field starts with the last position of the file, then typing
    // replaces it.
    const int fieldRow = rowOf(s, "Position:");
    EXPECT_NE(s.row(fieldRow).find("Position:   299"), std::string::npos) << s.snapshot();
    // Backspace sends DEL, as most terminals do.
    s.type("2009");
    s.press("BS");
    ASSERT_TRUE(s.waitForText("Position:   200 "));
    s.press("Enter");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Position:"); }, "the dialog closes"));
    // The cursor is on offset 200: the message line ends with it.
    EXPECT_TRUE(s.waitForTextOnRow(s.rows() - 1, "00200"));

    // The number typed is what the dialog shows next time.
    s.press("C-p");
    ASSERT_TRUE(s.waitForText("Position:   200"));
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Position:"); }, "Escape closes it"));

    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
