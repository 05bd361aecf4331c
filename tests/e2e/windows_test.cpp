// Several open files through the real binary: opening the next file of the
// command line, switching, hiding and zooming windows, the list of open
// editors, and the question about unsaved changes at the end.
//
// With two editors shown on 24 rows the top window's message line is row 11
// and the bottom one's row 23. Only the editor that has control draws its
// cursor in its data rows, so the window with a highlighted cell tells
// which one has.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST(Windows, SecondFileOpensBelowAndKeysSwitchControl) {
    ThreeFiles f;
    PtySession s({ZUB_BINARY, "a", "b", "c"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("C-w");
    s.type("n");
    ASSERT_TRUE(inControl(s, bottomLine, f.b + " 00006"));
    s.press("F5");
    EXPECT_TRUE(inControl(s, topLine, f.a + " 00004"));
    s.press("F6");
    EXPECT_TRUE(controlOnRow(s, bottomLine));
    s.press("M-1");
    EXPECT_TRUE(controlOnRow(s, topLine));
    s.press("M-2");
    EXPECT_TRUE(controlOnRow(s, bottomLine));

    const int bells = s.bells();
    s.press("M-5");
    EXPECT_TRUE(s.waitUntil([&] { return s.bells() > bells; }, "a bell for a fifth editor"));

    // Past the last open editor the next file of the command line opens,
    // shown alone.
    s.press("F6");
    EXPECT_TRUE(inControl(s, bottomLine, f.c + " 00008"));
    EXPECT_TRUE(s.waitUntil([&] { return s.row(topLine).empty(); }, "the top window gone"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(Windows, ZoomHideAndShowAgain) {
    ThreeFiles f;
    PtySession s({ZUB_BINARY, "a", "b"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("C-w");
    s.type("n");
    ASSERT_TRUE(inControl(s, bottomLine, f.b));
    s.press("F5");
    ASSERT_TRUE(inControl(s, topLine, f.a));
    s.press("F6");
    ASSERT_TRUE(controlOnRow(s, bottomLine));

    // Zoom: b alone on the whole screen.
    s.press("M-z");
    EXPECT_TRUE(s.waitUntil([&] { return s.row(topLine).empty(); }, "a's window gone"));
    EXPECT_TRUE(inControl(s, bottomLine, f.b));

    // The editor above is shown again and gets control.
    s.press("C-w");
    s.type("p");
    EXPECT_TRUE(inControl(s, topLine, f.a));

    // Hiding the top window leaves b alone, with control; hiding the only
    // window shown brings the other editor in its place.
    s.press("M-h");
    EXPECT_TRUE(inControl(s, bottomLine, f.b));
    EXPECT_TRUE(s.waitUntil([&] { return s.row(topLine).empty(); }, "a's window hidden"));
    s.press("M-h");
    EXPECT_TRUE(inControl(s, bottomLine, f.a));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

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

// Ctrl-O asks for a file until one opens; each failure says why and the
// dialog comes back with the name tried last.
TEST(Windows, OpenFileAsksAgainUntilAFileOpens) {
    ThreeFiles f;
    f.dir.write("empty", "");
    PtySession s({ZUB_BINARY, "a"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("C-o");
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.type("missing");
    s.press("Enter");
    EXPECT_TRUE(s.waitForText("Can't open missing: No such file or directory"));
    EXPECT_TRUE(s.waitForText("Name:  missing"));
    s.type("empty");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Name:  empty"));
    s.press("Enter");
    EXPECT_TRUE(s.waitForText("Why edit zero sized files?"));
    s.type("b");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Name:  b"));
    s.press("Enter");
    EXPECT_TRUE(inControl(s, bottomLine, f.b));
    s.press("F5");
    EXPECT_TRUE(inControl(s, topLine, f.a)) << "a stays shown above";
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// Closing the only editor opens the next file of the command line; closing
// the last one when none is left ends the program.
TEST(Windows, CloseOpensTheNextArgumentAndTheLastCloseEnds) {
    ThreeFiles f;
    PtySession s({ZUB_BINARY, "a", "b"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("M-c");
    EXPECT_TRUE(inControl(s, bottomLine, f.b));
    s.press("M-c");
    ExitStatus st = s.waitExit();
    EXPECT_TRUE(st.exited()) << st;
    EXPECT_EQ(st.code, 0);
}

// The extend dialog: the field starts with the file's size, the number
// follows the choice of its meaning, the file grows by zeros, and F2 writes
// them.
TEST(Windows, ExtendDialogLengthensTheFile) {
    TempDir dir;
    const std::string f = dir.write("f", "data");
    PtySession s({ZUB_BINARY, "-e", "extend", "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Size:   4"));
    EXPECT_TRUE(s.waitForText("(*) File"));
    s.type("10");
    // Choosing the other meaning converts the number typed: size 10 is 6 more.
    s.press("M-e");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Size:   6"));
    EXPECT_TRUE(s.waitForText("(*) Extention"));
    s.press("Enter");
    EXPECT_TRUE(s.waitForText(f + " extended with 6 bytes"));
    s.press("F2");
    ASSERT_TRUE(s.waitForText("Do you really want to save changes? (y/n)"));
    s.type("y");
    EXPECT_TRUE(s.waitForText("Saved " + f));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
    EXPECT_EQ(readFile(f), bytesOf(std::string("data\0\0\0\0\0\0", 10)));
}

// Into a directory from the directory list, a pattern typed in the name
// field, and the one file it leaves chosen from the file list.
TEST(Windows, OpenFileWalksIntoADirectoryAndFilters) {
    ThreeFiles f;
    ASSERT_EQ(mkdir(f.dir.file("sub").c_str(), 0755), 0);
    f.dir.write("sub/x.bin", "XX");
    f.dir.write("sub/y.txt", "YY");
    PtySession s({ZUB_BINARY, "a"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("C-o");
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.press("M-d");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText(f.dir.file("sub")));
    EXPECT_TRUE(s.waitForText("y.txt"));
    s.press("M-n");
    s.type("*.bin");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Name:  *.bin"));
    EXPECT_TRUE(s.waitUntil([&] { return !s.screenContains("y.txt"); }, "y.txt filtered out"));
    EXPECT_TRUE(s.screenContains("x.bin"));
    s.press("Enter");
    EXPECT_TRUE(inControl(s, bottomLine, f.dir.file("sub/x.bin") + " 00002"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// The dialog leaves the program in the directory walked into, also when it
// is cancelled; ".." typed goes back up; a resize opens it again.
TEST(Windows, OpenFileDialogKeepsTheDirectoryWalkedInto) {
    ThreeFiles f;
    ASSERT_EQ(mkdir(f.dir.file("sub").c_str(), 0755), 0);
    f.dir.write("sub/inner", "I");
    PtySession s({ZUB_BINARY, "a"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("C-o");
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.press("M-d");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("inner"));
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Name:"); }, "the dialog closed"));

    s.press("C-o");
    ASSERT_TRUE(s.waitForText(f.dir.file("sub")));
    EXPECT_TRUE(s.waitForText("inner"));
    s.resize(30, 100);
    // Open again, in the middle of the larger screen.
    ASSERT_TRUE(s.waitForTextOnRow((30 - 15) / 2, "Open file"));
    ASSERT_TRUE(s.waitInputConsumed());
    s.type("..");
    s.press("Enter");
    EXPECT_TRUE(s.waitUntil([&] { return !s.screenContains("inner"); }, "back in the parent"));
    s.press("Esc");
    ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Name:"); }, "the dialog closed")) << s.snapshot();
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// Hiding the only window asks for a file to show in its place.
TEST(Windows, HidingTheOnlyWindowAsksForAFile) {
    ThreeFiles f;
    PtySession s({ZUB_BINARY, "a"}, inDir(f.dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.press("M-h");
    ASSERT_TRUE(s.waitForText("Open file"));
    ASSERT_TRUE(s.waitForText("Name:  *"));
    s.type("c");
    s.press("Enter");
    ASSERT_TRUE(s.waitForText("Name:  c"));
    s.press("Enter");
    EXPECT_TRUE(inControl(s, bottomLine, f.c + " 00008")) << "c in a's place, alone";
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
