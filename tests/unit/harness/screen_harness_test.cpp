// Curses on a pipe: drawing into windows and reading them back.
#include "harness/screen_harness.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// A stdscr of 10 by 40 and a second window of 3 rows and 12 columns at row 5, column 20;
// coordinates passed to windowRow count within the window.
TEST(ScreenHarness, DrawsAndReadsBackWindows) {
    ScreenHarness h({.rows = 10, .cols = 40});
    EXPECT_EQ(h.rows(), 10);
    EXPECT_EQ(h.cols(), 40);
    mvwaddstr(stdscr, 0, 0, "offset  00 01 02");
    mvwaddstr(stdscr, 2, 4, "indented   ");
    WINDOW* win = newwin(3, 12, 5, 20);
    mvwaddstr(win, 1, 1, "inner");
    wmove(win, 2, 3);
    EXPECT_EQ(windowRow(win, 1), " inner");
    // Passing false keeps the trailing blanks: " inner" takes 6 of the 12 columns, so 6 blanks
    // follow.
    EXPECT_EQ(windowRow(win, 1, false), " inner      ");
    // Row 7 does not exist in a window of 3 rows and reads as an empty string.
    EXPECT_EQ(windowRow(win, 7), "");
    // Reading leaves the window's cursor where the code put it.
    EXPECT_EQ(getcury(win), 2);
    EXPECT_EQ(getcurx(win), 3);
    EXPECT_TRUE(windowMatches(stdscr, R"(
offset  00 01 02

    indented
)"));
    // The empty row 0 stays as a line of its own, while the blank last row is left out.
    EXPECT_EQ(windowPicture(win), "\n inner\n");
    auto wrong = windowMatches(stdscr, "offset\n");
    ASSERT_FALSE(wrong);
    // The failure message marks the differing row with "!" and its number, and shows what the
    // window really holds.
    EXPECT_NE(std::string(wrong.message()).find("!  0|offset  00 01 02"), std::string::npos)
        << wrong.message();
    delwin(win);
}

TEST(ScreenHarness, ReadsAttributesAndWideCharacters) {
    // Wide characters need a UTF-8 locale in curses.
    const char* old = setlocale(LC_CTYPE, nullptr);
    // Copied, since a later setlocale may overwrite the string that the pointer refers to.
    std::string saved = old ? old : "C";
    ASSERT_TRUE(setlocale(LC_CTYPE, "C.UTF-8"));
    {
        // The inner scope ends the screen before the old locale is put back.
        ScreenHarness h({.rows = 5, .cols = 20});
        wattron(stdscr, A_REVERSE);
        mvwaddstr(stdscr, 0, 0, "ab");
        wattroff(stdscr, A_REVERSE);
        wattron(stdscr, A_BOLD | A_UNDERLINE);
        waddstr(stdscr, "c");
        wattroff(stdscr, A_BOLD | A_UNDERLINE);
        wattron(stdscr, A_BOLD);
        waddstr(stdscr, "d");
        wattroff(stdscr, A_BOLD);
        init_pair(3, COLOR_RED, COLOR_BLUE);
        wattron(stdscr, COLOR_PAIR(3));
        waddstr(stdscr, "e");
        wattroff(stdscr, COLOR_PAIR(3));
        mvwaddwstr(stdscr, 1, 0, L"日本 ü|");
        // One letter a cell: r for reverse, * for bold with underline, b for bold alone. The
        // coloured "e" shows as a dot, because colour is read through windowCell's pair.
        EXPECT_EQ(windowStyleRow(stdscr, 0).substr(0, 6), "rr*b..");
        EXPECT_EQ(windowCell(stdscr, 0, 4).pair, 3);
        // The colour pair is not mixed into attrs, so a cell with colour alone gives 0.
        EXPECT_EQ(windowCell(stdscr, 0, 4).attrs, 0u);
        EXPECT_EQ(windowCell(stdscr, 0, 0).attrs, A_REVERSE);
        EXPECT_EQ(windowRow(stdscr, 1), "日本 ü|");
    }
    setlocale(LC_CTYPE, saved.c_str());
}

TEST(ScreenHarness, FeedsKeysThroughThePipe) {
    ScreenHarness h;
    // The bytes of the escape sequence arrive one by one as 27, '[' and 'A', not folded into a
    // single arrow key.
    EXPECT_TRUE(h.feedInput("k\x1b[A"));
    EXPECT_EQ(wgetch(stdscr), 'k');
    EXPECT_EQ(wgetch(stdscr), 27);
    EXPECT_EQ(wgetch(stdscr), '[');
    EXPECT_EQ(wgetch(stdscr), 'A');
    h.closeInput();
    EXPECT_FALSE(h.feedInput("x"));
    // With the input closed wgetch returns ERR at once and the test cannot hang here.
    EXPECT_EQ(wgetch(stdscr), ERR);
}

TEST(ScreenHarness, ResizesAndStartsAgainAfterTheLastOne) {
    {
        ScreenHarness h({.rows = 24, .cols = 80});
        h.resize(30, 100);
        EXPECT_EQ(LINES, 30);
        EXPECT_EQ(COLS, 100);
        EXPECT_EQ(getmaxx(stdscr), 100);
        mvwaddstr(stdscr, 0, 0, "old");
    }
    // A fresh screen starts empty, at its own size.
    ScreenHarness h({.rows = 4, .cols = 10});
    EXPECT_EQ(getmaxy(stdscr), 4);
    EXPECT_EQ(windowPicture(stdscr), "");
}

}  // namespace
