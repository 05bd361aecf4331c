// Colour set-up on a curses screen: colour pairs, black-and-white by -B, by
// NO_COLOR and on a terminal without colours.
#include <gtest/gtest.h>

#include <cstdlib>

#include "config/colours.h"
#include "core/settings.h"
#include "terminal/colours.h"
#include "pipe_screen.h"

namespace {

// Colour tables, settings and the environment are shared by the whole process, so they are put
// back both before and after a test. A test therefore neither inherits a NO_COLOR from the shell
// nor leaves its own behind.
class ColourSetUp : public testing::Test {
  protected:
    void SetUp() override {
        resetColours();
        settings.blackAndWhite = false;
        unsetenv("NO_COLOR");
    }
    void TearDown() override {
        resetColours();
        settings.blackAndWhite = false;
        unsetenv("NO_COLOR");
    }
    // A curses attribute packs the pair number and the look into one int. These two helpers split
    // it so that a test can check the parts separately.
    static int pairOf(ColourElement e) { return PAIR_NUMBER(elementAttribute(e)); }
    static int withoutColour(ColourElement e) { return elementAttribute(e) & ~static_cast<int>(A_COLOR); }
};

TEST_F(ColourSetUp, ElementsWithColoursGetTheirPairs) {
    PipeScreen screen("xterm-256color");
    ASSERT_TRUE(screen.ok());
    // A style without colours: the cursor must later come out bold and in pair 0.
    ASSERT_EQ(parseColorLine("cursor bold"), 0);
    ASSERT_EQ(parseColorLine("text green default underline"), 0);
    ASSERT_EQ(parseDefaultColorLine("white black"), 0);
    setenv("NO_COLOR", "", 1);  // set but empty: colours stay
    setUpColours();
    EXPECT_EQ(pairOf(ColourElement::bar), 3);
    EXPECT_EQ(withoutColour(ColourElement::bar), static_cast<int>(A_NORMAL));
    EXPECT_EQ(pairOf(ColourElement::barkey), 4);
    EXPECT_EQ(withoutColour(ColourElement::barkey), static_cast<int>(A_BOLD | A_REVERSE));
    short fg = 0, bg = 0;
    // Reads the pair back from curses itself, to show that the number in the attribute stands for
    // the right colours there.
    ASSERT_EQ(pair_content(3, &fg, &bg), OK);
    EXPECT_EQ(fg, COLOR_WHITE);
    EXPECT_EQ(bg, COLOR_BLUE);
    ASSERT_EQ(pair_content(1, &fg, &bg), OK);
    EXPECT_EQ(fg, COLOR_GREEN);
    // Curses uses -1 for the terminal's own default colour, here from the word default in the text
    // line.
    EXPECT_EQ(bg, -1);
    EXPECT_EQ(pairOf(ColourElement::text), 1);
    EXPECT_EQ(withoutColour(ColourElement::text), static_cast<int>(A_UNDERLINE));
    // Default colours on both sides: no pair.
    EXPECT_EQ(pairOf(ColourElement::cursor), 0);
    EXPECT_EQ(elementAttribute(ColourElement::cursor), static_cast<int>(A_BOLD));
    EXPECT_EQ(pairOf(ColourElement::selection), 0);
    // A second set-up does not add the pair twice.
    setUpColours();
    // Still pair 3, so the repeated set-up gave the bar the same number again.
    EXPECT_EQ(pairOf(ColourElement::bar), 3);
    EXPECT_EQ(withoutColour(ColourElement::bar), static_cast<int>(A_NORMAL));
}

TEST_F(ColourSetUp, ScreenAttributesLookAsTheElements) {
    // The editor's window draws elements without colours in a pair of the
    // default colours: the same look as pair 0, cheaper to reach from a
    // coloured cell.
    PipeScreen screen("xterm-256color");
    ASSERT_TRUE(screen.ok());
    ASSERT_EQ(parseDefaultColorLine("white black"), 0);
    setUpColours();
    for (int i = 0; i < colourElementCount; ++i) {
        auto e = static_cast<ColourElement>(i);
        SCOPED_TRACE(colourElement(e).name);
        const int attribute = colourAttribute(e, WindowKind::editor);
        // Bold, reverse and the like must match whichever pair the window picks.
        EXPECT_EQ(attribute & ~static_cast<int>(A_COLOR), withoutColour(e));
        // An element with a pair of its own keeps exactly that attribute in the editor's window;
        // the checks below are for elements in pair 0.
        if (pairOf(e) != 0) {
            EXPECT_EQ(attribute, elementAttribute(e));
            continue;
        }
        short fg = 0, bg = 0;
        // Pair 0 must have been replaced by a real pair holding the colours of the default line,
        // white on black.
        ASSERT_NE(PAIR_NUMBER(attribute), 0);
        ASSERT_EQ(pair_content(static_cast<short>(PAIR_NUMBER(attribute)), &fg, &bg), OK);
        EXPECT_EQ(fg, COLOR_WHITE);
        EXPECT_EQ(bg, COLOR_BLACK);
    }
}

// Shared check for the three ways to end up without colours. Elements must stay in pair 0, and the
// editor's window must not swap in a pair of the default colours. The last two lines make sure
// that bar keys and the cursor still stand out by style alone.
void expectNoColours() {
    for (int i = 0; i < colourElementCount; ++i) {
        auto e = static_cast<ColourElement>(i);
        SCOPED_TRACE(colourElement(e).name);
        EXPECT_EQ(PAIR_NUMBER(elementAttribute(e)), 0);
        EXPECT_EQ(colourAttribute(e, WindowKind::editor), elementAttribute(e));
    }
    EXPECT_EQ(elementAttribute(ColourElement::barkey), static_cast<int>(A_BOLD | A_REVERSE));
    EXPECT_EQ(elementAttribute(ColourElement::cursor), static_cast<int>(A_BOLD | A_BLINK | A_STANDOUT));
}

TEST_F(ColourSetUp, BlackAndWhiteOption) {
    PipeScreen screen("xterm-256color");
    ASSERT_TRUE(screen.ok());
    // Has to be set before setUpColours. The terminal type has colours, so their absence comes
    // from this setting.
    settings.blackAndWhite = true;
    setUpColours();
    expectNoColours();
}

TEST_F(ColourSetUp, NoColorEnvironment) {
    PipeScreen screen("xterm-256color");
    ASSERT_TRUE(screen.ok());
    // Any non-empty value turns colours off, unlike the empty one in the first test.
    setenv("NO_COLOR", "1", 1);
    setUpColours();
    expectNoColours();
}

TEST_F(ColourSetUp, TerminalWithoutColours) {
    // The vt100 description has no colours, and SetUp has cleared the option and the variable, so
    // the terminal alone decides here.
    PipeScreen screen("vt100");
    ASSERT_TRUE(screen.ok());
    setUpColours();
    expectNoColours();
}

}  // namespace
