// The editor's view through the real binary on a pseudo-terminal, where a
// test needs more than a case folder (cases/view-*) can say: keys sent again
// until the editor takes them, the visibility of the terminal's cursor, and
// the look of every cell compared between two moments.
#include <gtest/gtest.h>

#include <regex>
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

// A cell never written since a clear and one written with a blank look the
// same: the terminal shows a blank either way.
std::string shownText(const ScreenCell& c) { return c.text.empty() ? " " : c.text; }

bool sameLook(const ScreenCell& a, const ScreenCell& b) {
    return shownText(a) == shownText(b) && a.bold == b.bold && a.underline == b.underline && a.reverse == b.reverse &&
           a.italic == b.italic && a.blink == b.blink && a.fg == b.fg && a.bg == b.bg;
}

std::vector<ScreenCell> dataCells(const PtySession& s) {
    std::vector<ScreenCell> cells;
    for (int r = 0; r < s.rows() - 1; r++)
        for (int c = 0; c < s.cols(); c++)
            cells.push_back(s.cell(r, c));
    return cells;
}

// Whether the output sets a scroll region (ESC [ top ; bottom r).
bool setsScrollRegion(const std::string& output) {
    static const std::regex region("\x1b\\[[0-9]+;[0-9]+r");
    return std::regex_search(output, region);
}

std::size_t clears(const PtySession& s) {
    std::size_t n = 0;
    for (std::size_t at = s.output().find("\x1b[2J"); at != std::string::npos; at = s.output().find("\x1b[2J", at + 1))
        n++;
    return n;
}

} // namespace

namespace {

std::string describe(const ScreenCell& c) {
    return std::string(c.bold ? "bold " : "") + (c.underline ? "underline " : "") + (c.reverse ? "reverse " : "") +
           (c.italic ? "italic " : "") + (c.blink ? "blink " : "") + "fg " + std::to_string(c.fg) + " bg " +
           std::to_string(c.bg);
}

// Characters other than blanks in reverse video on the data rows (the
// menu bar above them is drawn reversed).
int reversedCharacters(const PtySession& s) {
    int n = 0;
    // The data rows: below the menu bar, above the message line.
    for (int r = 1; r < s.rows() - 1; r++)
        for (int c = 0; c < s.cols(); c++) {
            const ScreenCell cell = s.cell(r, c);
            n += cell.reverse && !cell.text.empty() && cell.text != " ";
        }
    return n;
}

// The overview strip (the column after five offset digits) has a class on
// every data row.
bool stripDone(const PtySession& s) {
    for (int r = 1; r < s.rows() - 1; r++)
        if (s.cell(r, 5).text == "?" || s.cell(r, 6).text != " ")
            return false;
    return true;
}

// Every cell of the screen as a full repaint (Ctrl-L: the terminal cleared
// and painted whole) draws it. The repaint must end with the same text; it
// is waited for, then every cell's look is compared.
void expectLooksAsRepainted(PtySession& s, const std::string& step) {
    SCOPED_TRACE(step);
    const std::string text = s.screenText();
    std::vector<ScreenCell> drawn;
    for (int r = 0; r < s.rows(); r++)
        for (int c = 0; c < s.cols(); c++)
            drawn.push_back(s.cell(r, c));
    const std::size_t before = clears(s);
    s.press("C-l");
    ASSERT_TRUE(s.waitUntil([&] { return clears(s) > before && s.screenText() == text; }, "the repaint"))
        << "drawn:\n" << text;
    ASSERT_TRUE(s.waitInputConsumed());
    for (std::size_t i = 0; i < drawn.size(); i++) {
        const ScreenCell now = s.cell(static_cast<int>(i) / s.cols(), static_cast<int>(i) % s.cols());
        EXPECT_TRUE(sameLook(drawn[i], now))
            << "row " << i / s.cols() << " column " << i % s.cols() << ": '" << drawn[i].text << "' drawn "
            << describe(drawn[i]) << ", '" << now.text << "' repainted " << describe(now);
    }
}

} // namespace

TEST(View, EveryKeyLeavesTheScreenAsAFullRepaint) {
    // Updates send only the cells that changed, each look and cursor move
    // as short as it goes; after every step the screen must be cell for cell
    // (characters, attributes, colours) what a full repaint shows, in colour
    // and in black and white, with a changed byte on the screen and without.
    TempDir dir;
    std::string data;
    for (int i = 0; i < 3000; i++)
        data += static_cast<char>((i * 37 + i / 7) & 0xff);
    dir.write("f", data);
    struct Step {
        const char* what;
        const char* keys;
        // Shown when the step is done: at 80 and 50 columns, and at 80 with
        // the inspector's rows below the data.
        const char* offset[3];
        const char* shows[3] = {"", "", ""};  // and this text, in the same three layouts
        int reversed = -1;  // at most this many reverse characters on the data rows, when not -1
        bool scrolls = false;  // the rows are scrolled into place (a scroll region is set)
    };
    const std::vector<Step> steps = {
        {"cursor right", "\x1b[C", {"00001", "00001", "00001"}},
        {"cursor down", "\x1b[B", {"00019", "00012", "00019"}},
        {"page down", "\x1b[6~", {"00415", "00254", "00307"}},
        {"page down again", "\x1b[6~", {"00811", "00496", "00595"}},
        {"page up", "\x1b[5~", {"00415", "00254", "00307"}},
        {"the hex column, its high digit", "\x1b[18~\x1b[D", {"00415", "00254", "00307"},
         {"Digit-Hex", "Digit-Hex", "Digit-Hex"}},
        {"two hex digits typed", "7e", {"00416", "00255", "00308"}, {"11 7E 5B", "B5 7E FF", "65 7E B0"}},
        // The typed byte differs from the disk: it is drawn changed from here
        // on, and back to normal once undone.
        {"the cursor back over the changed byte", "\x1b[D\x1b[D\x1b[D", {"00414", "00253", "00306"}},
        {"a page down and up again", "\x1b[6~\x1b[5~", {"00414", "00253", "00306"}},
        {"the change undone", "\x15", {"00415", "00254", "00307"}},
        {"and redone, the cursor on after it", "\x12\x1b[C", {"00416", "00255", "00308"},
         {"11 7E 5B", "B5 7E FF", "65 7E B0"}},
        {"a jump with the position dialog", "\x10", {"02500", "02500", "02500"}},
        {"a selection over two rows", "\x1b[24~\x1b[B\x1b[B\x1b[C", {"02536", "02522", "02536"}},
        {"the selection ended", "\x1b[24~", {"02536", "02522", "02536"}, {"", "", ""}, 2},
        {"two cursor lefts", "\x1b[D\x1b[D", {"02535", "02521", "02535"}},
        {"the bottom row", "\x1b[21~", {"02823", "02521", "02607"}},
        {"a row down scrolls the page up", "\x1b[B", {"02841", "02532", "02625"}, {"", "", ""}, -1, true},
        {"the top row", "\x1b[20~", {"02463", "02301", "02355"}},
        {"a row up scrolls the page down", "\x1b[A", {"02445", "02290", "02337"}, {"", "", ""}, -1, true},
    };
    struct Mode {
        const char* what;
        std::vector<std::string> args;
        int cols;
        int layout;  // which of a step's offsets and texts it shows
        bool strip = false;  // the overview strip shown (it leaves 18 bytes a row at 80 columns)
    } const modes[] = {
        {"colour", {ZUB_BINARY, "f"}, 80, 0},
        {"black and white", {ZUB_BINARY, "-B", "f"}, 80, 0},
        {"a narrow window", {ZUB_BINARY, "f"}, 50, 1},
        {"the overview strip", {ZUB_BINARY, "-e", "overview", "f"}, 80, 0, true},
        {"the overview strip in black and white", {ZUB_BINARY, "-B", "-e", "overview", "f"}, 80, 0, true},
        // The inspector's values follow the cursor: each key rewrites those
        // that changed, and must leave them as a repaint draws them.
        {"the inspector shown", {ZUB_BINARY, "-e", "toggleinspector", "f"}, 80, 2},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.what);
        PtySession s(m.args, inDir(dir, 24, m.cols));
        ASSERT_TRUE(s.waitForText("Press F1"));
        // The greeting stays on the message line until a repaint after the
        // one that showed it puts the file's line there.
        for (int repaint = 0; repaint < 3 && !s.screenContains("03000 Ascii 1"); repaint++) {
            const std::size_t before = clears(s);
            s.press("C-l");
            ASSERT_TRUE(s.waitUntil([&] { return clears(s) > before; }, "a repaint"));
            ASSERT_TRUE(s.waitInputConsumed());
        }
        ASSERT_TRUE(s.waitForText("03000 Ascii 1"));
        if (m.strip) {
            ASSERT_TRUE(s.waitUntil([&] { return stripDone(s); }, "the strip filled in"));
        }
        for (const Step& step : steps) {
            const std::size_t sentBefore = s.output().size();
            if (std::string(step.keys) == "\x10") {
                s.type("\x10");
                ASSERT_TRUE(s.waitForText("Position:"));
                s.type("2500\r");
                ASSERT_TRUE(s.waitUntil([&] { return !s.screenContains("Position:"); }, "the dialog closed"));
            } else {
                s.type(step.keys);
            }
            ASSERT_TRUE(s.waitInputConsumed());
            const int width = m.layout;
            const std::string offset = step.offset[width];
            ASSERT_TRUE(s.waitUntil([&] { return shownOffset(s) == offset && s.screenContains(step.shows[width]) &&
                                                 (step.reversed < 0 ||
                                                  reversedCharacters(s) <= step.reversed + (m.strip ? 1 : 0)); },
                                    std::string(step.what) + " shown"));
            if (step.scrolls) {
                EXPECT_TRUE(setsScrollRegion(s.output().substr(sentBefore))) << step.what;
            }
            expectLooksAsRepainted(s, step.what);
        }
        s.press("M-x");
        s.type("n");
        EXPECT_EQ(s.waitExit().code, 0);
    }
}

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

TEST(View, TwoWindowsScrollEachOnItsOwnAsAFullRepaint) {
    // Two files one above the other: rows scrolled into place in one window
    // leave the other window, its message line and the menu bar as they were.
    TempDir dir;
    std::string f, g;
    for (int i = 0; i < 3000; i++) {
        f += static_cast<char>((i * 37 + i / 7) & 0xff);
        g += static_cast<char>((i * 11 + i / 3) & 0xff);
    }
    dir.write("f", f);
    dir.write("g", g);
    PtySession s({ZUB_BINARY, "f", "g"}, inDir(dir));
    ASSERT_TRUE(s.waitForText("Press F1"));
    s.type("\x1b[17;2~");  // Shift-F6: g shown below f; F5 goes back to f
    ASSERT_TRUE(s.waitForTextOnRow(23, "g 03000 Ascii 1"));
    struct Step {
        const char* what;
        const char* keys;
        int messageRow;      // of the current window
        const char* offset;  // shown there when the step is done
        bool scrolls;
    } const steps[] = {
        {"the lower window's bottom row", "\x1b[21~", 23, "00180", false},
        {"a row down in the lower window", "\x1b[B", 23, "00198", true},
        {"its top row", "\x1b[20~", 23, "00018", false},
        {"a row up in the lower window", "\x1b[A", 23, "00000", true},
        // The window left shows its file's line without the offset.
        {"the upper window", "\x1b[15~", 11, "00000", false},
        {"the upper window's bottom row", "\x1b[21~", 11, "00162", false},
        {"a row down in the upper window", "\x1b[B", 11, "00180", true},
    };
    for (const Step& step : steps) {
        const std::size_t sentBefore = s.output().size();
        s.type(step.keys);
        ASSERT_TRUE(s.waitInputConsumed());
        // The offset on the current window's message line, and on the other
        // one no offset (it goes when the other window becomes current).
        auto ends = [&](int row, const std::string& end) {
            const std::string text = s.row(row);
            return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
        };
        ASSERT_TRUE(s.waitUntil(
            [&] { return ends(step.messageRow, step.offset) && ends(step.messageRow == 23 ? 11 : 23, "Ascii 1"); },
            std::string(step.what) + " shown"));
        if (step.scrolls) {
            EXPECT_TRUE(setsScrollRegion(s.output().substr(sentBefore))) << step.what;
        }
        expectLooksAsRepainted(s, step.what);
    }
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
