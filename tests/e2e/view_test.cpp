// The editor's view through the real binary on a pseudo-terminal, where a
// test needs more than a case folder (cases/view-*) can say: keys sent again
// until the editor takes them, the visibility of the terminal's cursor, and
// the look of every cell compared between two moments.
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

TEST(View, AskbaseAsksOnTheMessageLineAndAgainAfterAResize) {
    TempDir dir;
    dir.write("f", letters(1000));
    PtySession s({ZUB_BINARY, "-e", "askbase", "f"}, inDir(dir));
    const char* question = "Display offset in ((d)ec/(h)ex/(o)ct/(n)one)?";
    ASSERT_TRUE(s.waitForTextOnRow(23, question));
    // The cursor is shown once the question is written, in a write of its own.
    EXPECT_TRUE(s.waitUntil([&] { return s.cursorVisible(); }, "the cursor shown"));
    // A resize while the question waits builds the screen anew and asks again.
    s.resize(20, 60);
    EXPECT_TRUE(s.waitForTextOnRow(19, question));
    // (60 - 5) / 4 = 13 bytes a row once the answer is in: 1000 + 16 + 30000
    // takes four hexadecimal digits.
    s.type("h");
    EXPECT_TRUE(s.waitForTextOnRow(2, "000d 4E 4F"));
    EXPECT_TRUE(s.waitUntil([&] { return !s.cursorVisible(); }, "the cursor hidden"));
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
        {"two pages down, one up and moves", 80, {"\x1b[6~", "\x1b[6~", "\x1b[5~", "\x1b[C", "\x1b[C", "\x1b[B"}, "00416"},
        {"a narrow window", 50, {"\x1b[6~", "\x1b[C", "\x1b[6~", "\x1b[D"}, "00484"},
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
