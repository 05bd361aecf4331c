// The editor's layout and drawing on a curses screen on a pipe: the group
// size of the columns, the shrink rule when columns do not fit, horizontal
// scrolling that follows the cursor, the jumps and the item grid, the cursor
// history and the message line over the last data row.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_list.h"
#include "datatypes/ascii.h"
#include "datatypes/digit.h"
#include "editor/file_editor.h"
#include "harness/screen_harness.h"
#include "harness/temp_dir.h"
#include "pipe_screen.h"

namespace {

// A column as wide as a test needs: its width survives recompute.
class WideColumn : public ScreenPart {
  public:
    WideColumn(DatatypeEditor* e, int width, int filebytes, int apart)
        : ScreenPart(e, width, 16, filebytes, 0, 0, apart), wanted(width) {}
    ScreenPart* clone() const override { return new WideColumn(*this); }
    bool acceptschar(int) override { return false; }
    int format(const unsigned char*, char* out, int) override {
        std::memset(out, '#', static_cast<std::size_t>(width));
        return 0;
    }
    int recompute() override {
        width = wanted;
        return ScreenPart::recompute() > 0 ? width : -1;
    }
    int wanted;
};

std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += static_cast<char>('A' + i % 26);
    return s;
}

class ViewScreen : public testing::Test {
  protected:
    void TearDown() override {
        if (editorList.count) {
            FileEditor* e = editorList.editors[0].release();
            editorList.editors.clear();
            editorList.count = 0;
            editorList.current = -1;
            delete e;
        }
    }
    // A current editor on a file of size bytes in a window of rows x cols.
    FileEditor& open(int size, int rows = 24, int cols = 80) {
        std::string f = dir.write("f", letters(size));
        editorList.editors.push_back(std::make_unique<FileEditor>(f.c_str()));
        editorList.count = 1;
        editorList.current = 0;
        editorList.endShown = 1;
        FileEditor& e = *editorList.editors[0];
        e.win = screen.cursesScreen().openWindow(rows, cols, 0, 0, WindowKind::editor);
        e.winrows = rows;
        e.wincols = cols;
        return e;
    }
    void columns(FileEditor& e, std::initializer_list<ScreenPart*> list, int active = 0) {
        e.parts.clear();
        for (ScreenPart* p : list)
            e.parts.emplace_back(p);
        e.activepart = active;
    }
    PipeScreen screen{"xterm-256color", 24, 200};
    TempDir dir;
};

TEST_F(ViewScreen, BytesPerLineAreWholeGroupsOfTheItemSizes) {
    // 200 columns less the offsets (6): (194 - A) / S groups of U bytes.
    struct {
        int a, b, perline;
    } const cases[] = {
        {1, 4, 36},  // U 4, S 21, A -1: 195 / 21 = 9 groups
        {2, 3, 36},  // U 6, S 29: 6 groups
        {4, 2, 40},  // U 4, S 19: 10 groups
        {4, 6, 24},  // U 24, S 106: one group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        FileEditor& e = open(100, 24, 200);
        columns(e, {new Digit(&e, 16, c.a), new Digit(&e, 16, c.b)});
        ASSERT_EQ(e.layout(), 0);
        EXPECT_EQ(e.bytesperline, c.perline);
        TearDown();
    }
}

TEST_F(ViewScreen, ColumnsThatDoNotFitAreDroppedFromTheRight) {
    FileEditor& e = open(100);
    columns(e, {new Digit(&e, 16, 1), new Ascii(&e), new WideColumn(&e, INT_MAX - 10, 1, 1)}, 2);
    ASSERT_EQ(e.layout(), 0);
    ASSERT_EQ(e.parts.size(), 2u);
    EXPECT_EQ(e.activepart, 1);
    EXPECT_EQ(e.bytesperline, 18);
    EXPECT_EQ(windowRow(e.win.get(), 0), "00000 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 ABCDEFGHIJKLMNOPQR");
}

TEST_F(ViewScreen, ALoneColumnOfLargerItemsFallsBackToText) {
    FileEditor& e = open(100);
    // One group of 4 bytes takes INT_MAX - 1 columns.
    columns(e, {new WideColumn(&e, INT_MAX - 2, 4, 1)});
    ASSERT_EQ(e.layout(), 0);
    ASSERT_EQ(e.parts.size(), 1u);
    EXPECT_TRUE(e.parts[0]->isa(Ascii::typeinfo));
    EXPECT_EQ(e.bytesperline, 74);  // 80 less 6 offset columns
    EXPECT_EQ(windowRow(e.win.get(), 1).substr(0, 12), "00074 WXYZAB");
}

TEST_F(ViewScreen, TheOffsetsGoWhenOneTextColumnStillDoesNotFit) {
    FileEditor& e = open(100);
    // One group takes 2147483641 columns: just too many beside 6 offset
    // columns, just few enough without them.
    columns(e, {new WideColumn(&e, 2147483641, 1, 0)});
    e.datarows = 23;
    ASSERT_TRUE(e.fitcolumns());
    EXPECT_EQ(e.offsets.offsetbase, 0);
    EXPECT_EQ(e.bytesperline, 1);
    EXPECT_EQ(e.linewidth, 2147483641);
    // Drawn with a column of sane width, the window has no offsets column.
    static_cast<WideColumn&>(*e.parts[0]).wanted = 3;
    ASSERT_EQ(e.layout(), 0);
    EXPECT_EQ(windowRow(e.win.get(), 0).substr(0, 9), "#########");
}

TEST_F(ViewScreen, NothingFitsInAWindowWithoutADataRow) {
    FileEditor& e = open(100, 1, 80);
    EXPECT_EQ(e.layout(), -1);
    EXPECT_TRUE(e.screenbuf.empty());
    EXPECT_GT(e.bytesperline, 0);
}

TEST_F(ViewScreen, TheViewScrollsSidewaysToKeepTheCursorVisible) {
    // 40 columns: hex (6..28), text (30..37), an 8-byte binary number (39..102).
    FileEditor& e = open(100, 24, 40);
    columns(e, {new Digit(&e, 16, 1), new Ascii(&e), new Digit(&e, 2, 8)}, 2);
    e.parts[2]->pos = 0;
    ASSERT_EQ(e.layout(), 0);
    ASSERT_EQ(e.bytesperline, 8);
    EXPECT_EQ(e.scrollstep, 6);
    EXPECT_EQ(e.hscroll, 0);
    EXPECT_EQ(windowRow(e.win.get(), 0).substr(0, 39), "00000 41 42 43 44 45 46 47 48 ABCDEFGH ");
    // The second binary digit lies on the window's edge: one scroll step.
    e.nextchar();
    e.refreshview();
    EXPECT_EQ(e.hscroll, 6);
    EXPECT_EQ(windowRow(e.win.get(), 0).substr(0, 33), "41 42 43 44 45 46 47 48 ABCDEFGH ");
    // The end of the item brings its last digit into view.
    e.endline();
    e.refreshview();
    EXPECT_EQ(e.hscroll, 66);
    EXPECT_EQ(windowRow(e.win.get(), 0).size(), 37u);  // up to the number's end (102 - 66 + 1)
    // Back on the first digit, the view steps left until it shows it.
    e.beginline();
    e.refreshview();
    EXPECT_EQ(e.hscroll, 36);
}

TEST_F(ViewScreen, JumpsKeepOrSetTheItemGrid) {
    FileEditor& e = open(1000);
    columns(e, {new Digit(&e, 16, 4)});
    ASSERT_EQ(e.layout(), 0);
    e.scrollbyte();  // screenstart 1: items start at 1, 5, 9 ...
    ASSERT_EQ(e.screenstart % 4, 1);
    EXPECT_EQ(e.moveto(100), 0);
    EXPECT_EQ(e.screenstart + e.cursoroffset, 97);
    EXPECT_EQ(e.movetoaligned(100), 0);
    EXPECT_EQ(e.screenstart + e.cursoroffset, 100);
    EXPECT_EQ(e.screenstart % 4, 0);
    EXPECT_EQ(e.moveto(1000), -1);
    EXPECT_EQ(e.moveto(-1), -1);
    EXPECT_EQ(e.screenstart + e.cursoroffset, 100);
    e.scrollitem();
    EXPECT_EQ(e.screenstart % 4, 0);
}

TEST_F(ViewScreen, PageUpNearTheStartKeepsTheGrid) {
    // 45 columns: 16 bytes (four 4-byte items) a row; 16 rows: 256 a screen.
    FileEditor& e = open(1000, 17, 45);
    columns(e, {new Digit(&e, 16, 4)});
    ASSERT_EQ(e.layout(), 0);
    ASSERT_EQ(e.bytesperline * e.shownlines, 256);
    for (int i = 0; i < 5; i++)
        e.scrollbyte();
    ASSERT_EQ(e.screenstart, 5);
    EXPECT_EQ(e.pageup(), 0);
    EXPECT_EQ(e.screenstart, 1);
}

TEST_F(ViewScreen, TheHistoryGoesBackAtMost49Steps) {
    FileEditor& e = open(1000);
    ASSERT_EQ(e.layout(), 0);
    for (int i = 0; i < 60; i++) {
        e.nextchar();
        e.recordposition();
    }
    for (int i = 0; i < 49; i++)
        ASSERT_EQ(e.prevpos(), 0) << i;
    EXPECT_EQ(e.screenstart + e.cursoroffset, 11);
    EXPECT_EQ(e.prevpos(), -1);
    EXPECT_EQ(e.nextpos(), 0);
    EXPECT_EQ(e.screenstart + e.cursoroffset, 12);
}

TEST_F(ViewScreen, LayoutKeepsTheCursorOnItsByte) {
    FileEditor& e = open(5000);
    ASSERT_EQ(e.layout(), 0);
    ASSERT_EQ(e.moveto(4321), 0);
    e.wincols = 120;
    e.winrows = 10;
    ASSERT_EQ(e.layout(), 0);
    EXPECT_EQ(e.screenstart + e.cursoroffset, 4321);
    EXPECT_GE(e.cursoroffset, 0);
    EXPECT_LT(e.cursoroffset, int64_t(e.bytesperline) * e.shownlines);
}

TEST_F(ViewScreen, TypingPastTheScreenMovesItOneRow) {
    FileEditor& e = open(1000);
    ASSERT_EQ(e.layout(), 0);
    e.endpage();
    e.endline();
    const int64_t last = e.screenstart + e.cursoroffset;
    ASSERT_EQ(e.cursoroffset, e.screenlen - 1);
    e.advanceaftertyping();
    EXPECT_EQ(e.screenstart, 18);
    EXPECT_EQ(e.screenstart + e.cursoroffset, last + 1);
}

TEST_F(ViewScreen, OffsetFormatsFollowTheFileSize) {
    FileEditor& e = open(1000);
    struct {
        int base;
        const char* format;
    } const cases[] = {{16, "%04llx"}, {10, "%05llu"}, {8, "%05llo"}, {0, "%05llu"}};
    for (const auto& c : cases) {
        EXPECT_EQ(e.setoffsetbase(c.base), 0);
        EXPECT_STREQ(e.offsets.offsetformat, c.format) << c.base;
        EXPECT_EQ(e.offsets.offsetbase, c.base);
    }
    EXPECT_EQ(e.setoffsetbase(2), -1);
    EXPECT_EQ(e.offsets.offsetbase, 0);
}

TEST_F(ViewScreen, TheOffsetsWidenWhenTheFileGrowsPastADigit) {
    // 69,989 + 10 + 30,000 = 99,999: five digits; one byte more needs six.
    FileEditor& e = open(69989);
    ASSERT_EQ(e.layout(), 0);
    EXPECT_EQ(e.bytesperline, 18);
    ASSERT_EQ(e.mem.extendto(69990), 0);
    e.updateoffsetwidth();
    EXPECT_STREQ(e.offsets.offsetformat, "%06llu");
    EXPECT_TRUE(e.needlayout);
    ASSERT_EQ(e.layout(), 0);
    EXPECT_EQ(e.bytesperline, 18);  // (80 - 7) / 4
    EXPECT_EQ(windowRow(e.win.get(), 1).substr(0, 10), "000018 53 ");
    // With the offsets hidden only the width changes.
    e.setoffsetbase(0);
    ASSERT_EQ(e.mem.extendto(969990), 0);
    e.updateoffsetwidth();
    EXPECT_EQ(e.offsets.offsetbase, 0);
    EXPECT_STREQ(e.offsets.offsetformat, "%07llu");
}

TEST_F(ViewScreen, AskbaseSetsTheOffsetsFromTheAnswer) {
    FileEditor& e = open(1000);
    ASSERT_EQ(e.layout(), 0);
    screen.type("h");
    EXPECT_EQ(e.askbase(), 16);
    EXPECT_TRUE(e.needlayout);
    ASSERT_EQ(e.layout(), 0);
    EXPECT_EQ(windowRow(e.win.get(), 1).substr(0, 8), "0012 53 ");  // 18 bytes a row, in hexadecimal
    screen.type("q");
    EXPECT_EQ(e.askbase(), 0);
    EXPECT_EQ(e.offsets.offsetbase, 16);
}

TEST_F(ViewScreen, AMessageOverTheLastDataRowGoesAwayAgain) {
    FileEditor& e = open(1000);
    e.nomessageline = 1;
    ASSERT_EQ(e.layout(), 0);
    const std::string row = windowRow(e.win.get(), 23);
    ASSERT_EQ(row.substr(0, 8), "00414 59");
    e.message("hello");
    EXPECT_EQ(windowRow(e.win.get(), 23), "hello");
    e.clearMessage();
    EXPECT_EQ(windowRow(e.win.get(), 23), row);
}

} // namespace

namespace {

TEST_F(ViewScreen, EveryMoveOnAnEmptyFileStaysAtTheStart) {
    FileEditor& e = open(0);
    ASSERT_EQ(e.layout(), 0);
    EXPECT_EQ(e.screenlen, 0);
    struct Move {
        const char* name;
        int (FileEditor::*move)();
    };
    const std::vector<Move> moves = {
        {"nextchar", &FileEditor::nextchar},       {"backchar", &FileEditor::backchar},
        {"nextitem", &FileEditor::nextitem},       {"backitem", &FileEditor::backitem},
        {"linedown", &FileEditor::linedown},       {"lineup", &FileEditor::lineup},
        {"scrollup", &FileEditor::scrollup},       {"edscholldown", &FileEditor::edscholldown},
        {"pagedown", &FileEditor::pagedown},       {"pageup", &FileEditor::pageup},
        {"beginline", &FileEditor::beginline},     {"endline", &FileEditor::endline},
        {"beginpage", &FileEditor::beginpage},     {"endpage", &FileEditor::endpage},
        {"middlepage", &FileEditor::middlepage},   {"beginfile", &FileEditor::beginfile},
        {"endfile", &FileEditor::endfile},         {"postotop", &FileEditor::postotop},
        {"scrollbyte", &FileEditor::scrollbyte},   {"scrollbackbyte", &FileEditor::scrollbackbyte},
        {"scrollitem", &FileEditor::scrollitem},   {"scrollbackitem", &FileEditor::scrollbackitem},
        {"prevpos", &FileEditor::prevpos},         {"nextpos", &FileEditor::nextpos},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        (e.*m.move)();
        e.refreshview();
        ASSERT_EQ(e.screenstart, 0);
        ASSERT_EQ(e.cursoroffset, 0);
    }
    EXPECT_EQ(e.moveto(0), -1);
    EXPECT_EQ(e.movetoaligned(0), -1);
    EXPECT_EQ(e.screenstart, 0);
}

} // namespace
