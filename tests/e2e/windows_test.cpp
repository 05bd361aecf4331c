// Several open files through the real binary: the list of open editors and
// the question about unsaved changes at the end, with a check of both files
// afterwards. Opening, switching, hiding and zooming windows are case
// folders (cases/windows-*).
//
// With two editors shown on 24 rows the top window's message line is row 11
// and the bottom one's row 23. Only the editor that has control draws its
// cursor in its data rows, so the window with a highlighted cell tells
// which one has.
#include <gtest/gtest.h>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

constexpr int topLine = 11;
constexpr int bottomLine = 23;

// A message line is drawn reversed across the whole width.
bool isMessageRow(const PtySession& s, int row) {
    const std::string style = s.styleRow(row);
    return !style.empty() && style.find_first_not_of('r') == std::string::npos;
}

// Only the editor with control draws a cursor: some cell of the data rows
// above its message line (up to the window above) is highlighted.
bool drawsCursor(const PtySession& s, int messageRow) {
    int top = messageRow - 1;
    while (top > 0 && !isMessageRow(s, top - 1))
        --top;
    for (int r = top; r < messageRow; ++r)
        if (s.styleRow(r).find_first_not_of('.') != std::string::npos)
            return true;
    return false;
}

::testing::AssertionResult controlOnRow(PtySession& s, int row) {
    return s.waitUntil([&] { return drawsCursor(s, row); },
                       "the editor whose message line is row " + std::to_string(row) + " in control");
}

// Waits for text on row, with the cursor on that row: the editor whose
// message line that is has control.
::testing::AssertionResult inControl(PtySession& s, int row, const std::string& text) {
    auto shown = s.waitForTextOnRow(row, text);
    return shown ? controlOnRow(s, row) : shown;
}

struct ThreeFiles {
    TempDir dir;
    std::string a = dir.write("a", "AAAA");
    std::string b = dir.write("b", "BBBBBB");
    std::string c = dir.write("c", "CCCCCCCC");
};

} // namespace

// a is cut to one byte at start (a change not saved yet); the list marks it
// and only it, choosing from the list gives control, and quitting asks
// about a's changes, whose answer y writes them.
TEST(Windows, ListMarksTheChangedEditorAndQuitAsksToSaveIt) {
    ThreeFiles f;
    PtySession s({ZUB_BINARY, "-e", "truncate", "a", "b"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Delete everything after cursor? (y/N/c)"));
    s.type("y");
    s.press("C-w");
    s.type("n");
    ASSERT_TRUE(inControl(s, bottomLine, f.b));

    s.press("M-0");
    ASSERT_TRUE(s.waitForText("Select open buffer"));
    const std::string pad(53 - f.a.size(), ' ');
    EXPECT_TRUE(s.waitForText(f.a + pad + "  *"));
    EXPECT_FALSE(s.screenContains(f.b + std::string(53 - f.b.size(), ' ') + "  *"));
    s.press("Esc");
    EXPECT_TRUE(s.waitUntil([&] { return !s.screenContains("Select open buffer"); }, "the list closed"));
    EXPECT_TRUE(controlOnRow(s, bottomLine));

    s.press("M-0");
    ASSERT_TRUE(s.waitForText("Select open buffer"));
    s.press("Up");
    s.press("Enter");
    EXPECT_TRUE(controlOnRow(s, topLine));

    s.press("M-x");
    ASSERT_TRUE(s.waitForText("Save changes " + f.a + " before leaving? (y/n/c)"));
    s.type("c");
    EXPECT_TRUE(s.waitForText("Cancelled!"));
    s.press("M-x");
    ASSERT_TRUE(s.waitForText("Save changes " + f.a + " before leaving? (y/n/c)"));
    s.type("y");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readFile(f.a), bytesOf("A"));
    EXPECT_EQ(readFile(f.b), bytesOf("BBBBBB"));
}
