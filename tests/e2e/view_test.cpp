// The editor's view through the real binary on a pseudo-terminal: the layout
// of a new editor, the cursor, the message line, every movement key of the
// start-up bindings, resizing, two windows, unbound keys and a terminal too
// small to show anything.
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

// n bytes counting up from 'A', wrapping after 'z'.
std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += static_cast<char>('A' + i % 58);
    return s;
}

// The offset at the right end of the message line (five decimal digits).
std::string shownOffset(const PtySession& s) {
    std::string last = s.row(s.rows() - 1);
    return last.size() >= 5 ? last.substr(last.size() - 5) : last;
}

::testing::AssertionResult offsetIs(PtySession& s, const std::string& offset,
                                    Millis timeout = defaultTimeout()) {
    return s.waitUntil([&] { return shownOffset(s) == offset; }, "offset " + offset, timeout);
}

} // namespace

TEST(View, NewEditorShowsOffsetsHexAndTextColumns) {
    TempDir dir;
    std::string f = dir.write("f", letters(40));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    // One offset more than the data fills, then nothing.
    ASSERT_TRUE(s.waitForRegion(0, R"(
00000 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 ABCDEFGHIJKLMNOPQR
00018 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60 61 62 63 64 STUVWXYZ[\]^_`abcd
00036 65 66 67 68                                           efgh
00054
)"));
    EXPECT_EQ(s.row(4), "");
    // The cursor: the whole item in the hex column, one character in the
    // text column, which is the active one.
    std::string style = s.styleRow(0);
    EXPECT_EQ(style.substr(6, 2), "rr");
    EXPECT_EQ(style[9], '.');
    EXPECT_NE(style[60], '.');
    EXPECT_EQ(style[61], '.');
    // The first redraw shows the start-up message again, the next one the
    // file information: name, size in the offsets format, the label.
    s.press("C-l");
    s.press("C-l");
    EXPECT_TRUE(s.waitForTextOnRow(23, f + " 00040 Ascii 1"));
    EXPECT_EQ(shownOffset(s), "00000");
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(View, MovementKeysMoveAsBound) {
    // 1000 bytes; 18 bytes a row, 23 rows: 414 bytes a screen.
    struct Case {
        const char* what;
        std::vector<std::string> before;  // keys that set the start position
        const char* key;
        const char* offset;
    } const cases[] = {
        {"right", {}, "\x1b[C", "00001"},
        {"left", {"\x1b[C", "\x1b[C"}, "\x1b[D", "00001"},
        {"left at the start", {}, "\x1b[D", "00000"},
        {"backspace", {"\x1b[C", "\x1b[C"}, "\x08", "00001"},
        {"down", {}, "\x1b[B", "00018"},
        {"up", {"\x1b[B", "\x1b[B"}, "\x1b[A", "00018"},
        {"up at the top", {}, "\x1b[A", "00000"},
        {"page down", {"\x1b[C"}, "\x1b[6~", "00415"},
        {"page up", {"\x1b[6~", "\x1b[6~"}, "\x1b[5~", "00414"},
        {"page down at the end", {"\x1b[26~"}, "\x1b[6~", "00999"},
        {"home", {"\x1b[B", "\x1b[C", "\x1b[C"}, "\x1b[1~", "00018"},
        {"ctrl-a", {"\x1b[B", "\x1b[C", "\x1b[C"}, "\x01", "00018"},
        {"end", {"\x1b[B", "\x1b[C"}, "\x1b[4~", "00035"},
        {"ctrl-e", {"\x1b[B", "\x1b[C"}, "\x05", "00035"},
        {"next subitem", {}, "\x18", "00001"},
        {"back subitem", {"\x1b[C", "\x1b[C"}, "\x02", "00001"},
        {"begin of file", {"\x1b[6~", "\x1b[C"}, "\x1b[25~", "00000"},
        {"end of file", {}, "\x1b[26~", "00999"},
        {"middle of page", {"\x1b[C"}, "\x1b[31~", "00190"},
        {"begin of page", {"\x1b[B", "\x1b[B", "\x1b[C"}, "\x1b[20~", "00001"},
        {"end of page", {"\x1b[C"}, "\x1b[21~", "00397"},
        {"down on the last row", {"\x1b[21~"}, "\x1b[B", "00414"},
        {"right on the last byte of the screen", {"\x1b[21~", "\x05"}, "\x1b[C", "00414"},
        {"left on the first byte of a moved screen", {"\x1b\\"}, "\x1b[D", "00017"},
        {"scroll up", {}, "\x1b\\", "00018"},
        {"scroll down", {"\x1b\\", "\x1b\\"}, "\x1b|", "00018"},
        {"scroll a byte", {}, "\x1b{", "00001"},
        {"scroll back a byte", {"\x1b{", "\x1b{"}, "\x1b}", "00001"},
        {"scroll an item", {}, "\x1b[\x1b[", "00001"},
        {"scroll back an item", {"\x1b[\x1b[", "\x1b[\x1b["}, "\x1b]", "00001"},
        {"previous position", {"\x1b[26~"}, "\x0a", "00000"},
        {"next position", {"\x1b[26~", "\x0a"}, "\x0b", "00999"},
    };
    TempDir dir;
    dir.write("f", letters(1000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession s({ZUB_BINARY, "f"}, inDir(dir));
        ASSERT_TRUE(s.waitForText("00000 41"));
        for (const std::string& k : c.before) {
            // One key at a time, so that each refresh sees it whole.
            s.type(k);
            ASSERT_TRUE(s.waitInputConsumed());
        }
        s.type(c.key);
        EXPECT_TRUE(offsetIs(s, c.offset));
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}

TEST(View, ResizingRedrawsAtTheNewSize) {
    TempDir dir;
    dir.write("f", letters(100));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForTextOnRow(1, "00018 53"));
    // 100 columns: (100 - 6) / 4 = 23 bytes a row.
    s.resize(30, 100);
    EXPECT_TRUE(s.waitForTextOnRow(1, "00023 58 59"));
    EXPECT_TRUE(s.waitForTextOnRow(29, "00000"));
    // 40 columns: (40 - 6) / 4 = 8 bytes a row.
    s.resize(10, 40);
    EXPECT_TRUE(s.waitForTextOnRow(1, "00008 49 4A 4B 4C 4D 4E 4F 50 IJKLMNOP"));
    EXPECT_TRUE(s.waitForTextOnRow(9, "00000"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(View, TwoShownEditorsShareTheRows) {
    TempDir dir;
    std::string f = dir.write("f", letters(30));
    // The start procedure opens a second, untitled editor below the first.
    PtySession s({ZUB_BINARY, "-e", "emptyfile", "f"}, inDir(dir, 25, 80));
    // 25 rows: 12 for the upper window, 13 for the lower one.
    EXPECT_TRUE(s.waitForTextOnRow(11, f + " 00030 Ascii 1"));
    EXPECT_TRUE(s.waitForTextOnRow(0, "00000 41"));
    EXPECT_TRUE(s.waitForTextOnRow(12, "00000 00"));
    EXPECT_TRUE(s.waitForTextOnRow(24, "00000"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(View, UnboundKeysRingTheBellAndChangeNothing) {
    TempDir dir;
    dir.write("f", letters(100));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("00000 41"));
    s.type("\x1b[C\x1b[B");
    ASSERT_TRUE(offsetIs(s, "00019"));
    const std::string before = s.screenText();
    // Ctrl-], Alt-q and an escape sequence nothing is bound to. The editor
    // throws away what is typed while it rings for an unbound key, so a key
    // that brought no bell is sent again (it changes nothing either way).
    for (const char* key : {"\x1d", "\x1bq", "\x1b[99~"}) {
        SCOPED_TRACE(key);
        const int bells = s.bells();
        bool rang = false;
        for (int attempt = 0; attempt < 5 && !rang; attempt++) {
            s.type(key);
            rang = s.waitUntil([&] { return s.bells() > bells; }, "a bell", Millis(1000));
        }
        EXPECT_TRUE(rang);
    }
    // A key typed while the editor still throws input away is lost too: Up
    // is sent again until it arrives (more Ups at the top only ring).
    bool up = false;
    for (int attempt = 0; attempt < 5 && !up; attempt++) {
        s.type("\x1b[A");
        up = offsetIs(s, "00001", Millis(1000));
    }
    EXPECT_TRUE(up);
    s.type("\x1b[B");
    EXPECT_TRUE(offsetIs(s, "00019"));
    EXPECT_EQ(s.screenText(), before);
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(View, RefusedMovesRingTheBellAndStay) {
    TempDir dir;
    dir.write("f", letters(20));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("00000 41"));
    struct {
        const char* key;
        const char* offset;
    } const refused[] = {
        {"\x1b[D", "00000"}, {"\x1b[A", "00000"}, {"\x1b[5~", "00000"},
        {"\x1b[26~", "00019"}, {"\x1b[C", "00019"}, {"\x1b[6~", "00019"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.key);
        const int bells = s.bells();
        s.type(r.key);
        EXPECT_TRUE(offsetIs(s, r.offset));
        if (std::string(r.key) != "\x1b[26~") {
            EXPECT_TRUE(s.waitUntil([&] { return s.bells() > bells; }, "a bell"));
        }
    }
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(View, TooSmallATerminalWaitsForARealSize) {
    TempDir dir;
    dir.write("f", letters(100));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("00000 41"));
    const int bells = s.bells();
    s.resize(1, 80);
    // No window fits in one row: the editor rings and waits.
    EXPECT_TRUE(s.waitUntil([&] { return s.bells() > bells; }, "a bell"));
    s.resize(24, 80);
    EXPECT_TRUE(s.waitForTextOnRow(1, "00018 53"));
    s.type("\x1b[B");
    EXPECT_TRUE(offsetIs(s, "00018"));
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(View, TypedTextMovesTheCursorOnAndTheScreenAtItsEnd) {
    TempDir dir;
    dir.write("f", letters(1000));
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("00000 41"));
    s.type("xyz");
    EXPECT_TRUE(offsetIs(s, "00003"));
    // On the last byte of the screen the next character moves the screen
    // one row and leaves the cursor on the byte after the one typed.
    s.type("\x1b[21~");
    ASSERT_TRUE(s.waitInputConsumed());
    s.type("\x05");
    ASSERT_TRUE(offsetIs(s, "00413"));
    s.type("q");
    EXPECT_TRUE(offsetIs(s, "00414"));
    EXPECT_TRUE(s.waitForTextOnRow(0, "00018 53"));
    // On the last byte of the file the cursor stays.
    s.type("\x1b[26~");
    ASSERT_TRUE(offsetIs(s, "00999"));
    s.type("q");
    ASSERT_TRUE(s.waitInputConsumed());
    s.type("\x1b[D");
    EXPECT_TRUE(offsetIs(s, "00998"));
    s.press("M-x");
    ASSERT_TRUE(s.waitForText("before leaving? (y/n/c)"));
    s.type("n");
    EXPECT_EQ(s.waitExit().code, 0);
}

TEST(View, AskbaseAsksOnTheMessageLineAndAgainAfterAResize) {
    TempDir dir;
    dir.write("f", letters(1000));
    PtySession s({ZUB_BINARY, "-e", "askbase", "f"}, inDir(dir));
    const char* question = "Display offset in ((d)ec/(h)ex/(o)ct/(n)one)?";
    ASSERT_TRUE(s.waitForTextOnRow(23, question));
    EXPECT_TRUE(s.cursorVisible());
    // A resize while the question waits builds the screen anew and asks again.
    s.resize(20, 60);
    EXPECT_TRUE(s.waitForTextOnRow(19, question));
    // (60 - 5) / 4 = 13 bytes a row once the answer is in: 1000 + 16 + 30000
    // takes four hexadecimal digits.
    s.type("h");
    EXPECT_TRUE(s.waitForTextOnRow(1, "000d 4E 4F"));
    EXPECT_FALSE(s.cursorVisible());
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

namespace {

bool sameLook(const ScreenCell& a, const ScreenCell& b) {
    return a.text == b.text && a.bold == b.bold && a.underline == b.underline && a.reverse == b.reverse &&
           a.italic == b.italic && a.blink == b.blink && a.fg == b.fg && a.bg == b.bg;
}

std::vector<ScreenCell> dataCells(const PtySession& s) {
    std::vector<ScreenCell> cells;
    for (int r = 0; r < s.rows() - 1; r++)
        for (int c = 0; c < s.cols(); c++)
            cells.push_back(s.cell(r, c));
    return cells;
}

std::size_t clears(const PtySession& s) {
    std::size_t n = 0;
    for (std::size_t at = s.output().find("\x1b[2J"); at != std::string::npos; at = s.output().find("\x1b[2J", at + 1))
        n++;
    return n;
}

} // namespace

TEST(View, NewPagesAndMovesLookAsAFullRepaint) {
    // Pages and cursor moves send only what changed, column by column; the
    // data rows must end up cell for cell (characters, attributes, colours)
    // as a cleared terminal repainted whole shows them.
    TempDir dir;
    std::string data;
    for (int i = 0; i < 3000; i++)
        data += static_cast<char>((i * 37 + i / 7) & 0xff);
    dir.write("f", data);
    struct Case {
        const char* what;
        int cols;
        std::vector<const char*> keys;
        const char* offset;  // where the keys end
    } const cases[] = {
        {"two pages down, one up and moves", 80, {"\x1b[6~", "\x1b[6~", "\x1b[5~", "\x1b[C", "\x1b[C", "\x1b[B"}, "00434"},
        {"a narrow window", 50, {"\x1b[6~", "\x1b[C", "\x1b[6~", "\x1b[D"}, "00506"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession s({ZUB_BINARY, "f"}, inDir(dir, 24, c.cols));
        ASSERT_TRUE(s.waitForText("00000 "));
        for (const char* k : c.keys) {
            s.type(k);
            ASSERT_TRUE(s.waitInputConsumed());
        }
        // The offset is the last thing an update writes.
        ASSERT_TRUE(offsetIs(s, c.offset));
        const std::vector<ScreenCell> drawn = dataCells(s);
        const std::string lastRow = s.row(s.rows() - 2, false);
        const std::size_t before = clears(s);
        s.press("C-l");
        ASSERT_TRUE(s.waitUntil([&] { return clears(s) > before && s.row(s.rows() - 2, false) == lastRow; },
                                "the repaint"));
        const std::vector<ScreenCell> repainted = dataCells(s);
        for (std::size_t i = 0; i < drawn.size(); i++)
            EXPECT_TRUE(sameLook(drawn[i], repainted[i]))
                << "row " << i / c.cols << " column " << i % c.cols << ": '" << drawn[i].text << "' drawn, '"
                << repainted[i].text << "' repainted";
        s.press("M-x");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}
