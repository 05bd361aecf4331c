// The sequences the screen writer sends, learnt from real terminal
// descriptions: the shortest SGR change between two looks and the shortest
// cursor move, and the terminals it leaves to curses.
#include <gtest/gtest.h>

#include <string>

#include "pipe_screen.h"
#include "terminal/wire_codes.h"

namespace {

// Checks the exact bytes WireCodes produces for changes of look, cursor moves and region scrolls.
// Each test opens a PipeScreen for a named terminal before it calls learn(), which takes the
// sequences from curses' current terminal, and asks for strings only after that. Whole strings are
// compared, so the choice between equivalent forms is tested too. look() builds the values to
// compare, with -1 for a default colour.
Look look(uint8_t bits, short fg = -1, short bg = -1) { return Look{bits, fg, bg}; }

TEST(WireCodes, LearntOnlyFromTerminalsThatSpeakAnsi) {
    struct Case {
        const char* term;
        bool learnt;
    } const cases[] = {
        {"xterm-256color", true},
        {"screen", true},
        {"tmux-256color", true},
        {"linux", false},  // colours that cannot go with some attributes (ncv)
        {"vt52", false},   // cursor addressing of another form
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each terminal is closed before the next becomes the
        // current one.
        PipeScreen s(c.term);
        ASSERT_TRUE(s.ok()) << c.term;
        EXPECT_EQ(WireCodes().learn(), c.learnt) << c.term;
    }
}

TEST(WireCodes, ChangesSendOnlyWhatDiffersOrAResetWhenShorter) {
    PipeScreen s("xterm-256color");
    ASSERT_TRUE(s.ok());
    WireCodes codes;
    ASSERT_TRUE(codes.learn());
    // lookBits turns curses attributes into the bits a Look stores; they can be combined with or.
    const uint8_t bold = codes.lookBits(A_BOLD), reverse = codes.lookBits(A_REVERSE),
                  dim = codes.lookBits(A_DIM), blink = codes.lookBits(A_BLINK);
    EXPECT_EQ(codes.lookBits(A_STANDOUT), reverse) << "xterm's standout is reverse video";
    // SGR 22 ends both bold and dim, so dim has to be sent again. With colour 1 kept, "22;2" is
    // shorter than a reset that must repeat the colour, "0;2;31"; without a colour the reset "0;2"
    // wins.
    struct Case {
        const char* what;
        Look from, to;
        const char* sent;
    } const cases[] = {
        {"the same look", look(bold, 1), look(bold, 1), ""},
        {"an attribute added", look(0), look(reverse), "\x1b[7m"},
        {"colours added to it", look(reverse), look(reverse, 6, 5), "\x1b[36;45m"},
        {"back to normal", look(uint8_t(bold | blink | reverse), 1, 3), look(0), "\x1b[m"},
        {"one attribute off", look(uint8_t(reverse | blink)), look(blink), "\x1b[27m"},
        {"bold off keeps dim", look(uint8_t(bold | dim), 1), look(dim, 1), "\x1b[22;2m"},
        {"a reset when it is shorter", look(uint8_t(bold | dim)), look(dim), "\x1b[0;2m"},
        {"colours to the default", look(reverse, 6, 5), look(reverse), "\x1b[0;7m"},
        {"a bright and a 256-colour background", look(0), look(0, 9, 100), "\x1b[91;48;5;100m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes.change(c.from, c.to), c.sent) << c.what;
}

TEST(WireCodes, MovesTakeTheShortestForm) {
    PipeScreen s("xterm-256color");
    ASSERT_TRUE(s.ok());
    WireCodes codes;
    ASSERT_TRUE(codes.learn());
    struct Case {
        const char* what;
        // Rows and columns count from 0 but the sequences count from 1, so row 4, column 9 is sent
        // as 5;10. A position of -1 is unknown, which rules out relative moves.
        int row, col, toRow, toCol;
        const char* sent;
    } const cases[] = {
        {"nowhere", 3, 4, 3, 4, ""},
        {"from an unknown place", -1, -1, 4, 9, "\x1b[5;10H"},
        {"home", -1, -1, 0, 0, "\x1b[H"},
        {"to the start of a row", -1, -1, 11, 0, "\x1b[12H"},
        {"one column right", 2, 4, 2, 5, "\x1b[C"},
        {"far right on the row", 0, 13, 0, 62, "\x1b[49C"},
        {"to the start of the row", 5, 40, 5, 0, "\r"},
        {"one row down, same column", 5, 40, 6, 40, "\x1b[B"},
        {"up a row, to its start", 15, 40, 14, 0, "\x1b[A\r"},
        {"down and far left", 5, 40, 6, 2, "\x1b[7;3H"},
        {"two columns left", 2, 10, 2, 8, "\b\b"},
        {"four columns left", 2, 10, 2, 6, "\x1b[4D"},
    };
    // Two backspaces take 2 bytes against 4 for the counted move; at four columns both take 4
    // bytes and the counted move is chosen.
    for (const Case& c : cases)
        EXPECT_EQ(codes.move(c.row, c.col, c.toRow, c.toCol), c.sent) << c.what;
    // Line feeds move down only where the terminal driver sends them as
    // they are.
    codes.lineFeedKeepsColumn(true);
    // A line feed is 1 byte against 3 for the cursor-down sequence. Row 6, column 6 takes 5 bytes
    // as a feed and a column move, 6 as a full address. Upward moves do not change.
    const Case feeds[] = {
        {"one row down, same column", 5, 40, 6, 40, "\n"},
        {"down a row, to a column", 5, 77, 6, 6, "\n\x1b[7G"},
        {"two rows down, to the start", 5, 40, 7, 0, "\n\n\r"},
        {"up a row", 5, 40, 4, 40, "\x1b[A"},
    };
    for (const Case& c : feeds)
        EXPECT_EQ(codes.move(c.row, c.col, c.toRow, c.toCol), c.sent) << c.what;
}

TEST(WireCodes, ScrollsARegionThenGivesTheWholeScreenBack) {
    struct Case {
        const char* term;
        // Both rows belong to the region and count from 0, so 1 and 22 become 2;23. A positive by
        // moves the text up, a negative one down.
        int top, bottom, by;
        // The literals are split before D because it is a hexadecimal digit and would otherwise be
        // read as part of the \x1b escape; M is not one and needs no split.
        const char* sent;
    } const cases[] = {
        {"xterm-256color", 1, 22, 1, "\x1b[2;23r\x1b[S\x1b[r"},
        {"xterm-256color", 1, 22, -3, "\x1b[2;23r\x1b[3T\x1b[r"},
        // Without SU and SD: index at the region's bottom, reverse index at
        // its top.
        {"vt220", 1, 22, 2, "\x1b[2;23r\x1b[23H\x1b" "D\x1b" "D\x1b[r"},
        {"vt220", 0, 9, -1, "\x1b[1;10r\x1b[H\x1bM\x1b[r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PipeScreen s(c.term);
        ASSERT_TRUE(s.ok());
        WireCodes codes;
        ASSERT_TRUE(codes.learn());
        EXPECT_EQ(codes.scrollRows(c.top, c.bottom, c.by), c.sent) << c.by;
    }
}

} // namespace
