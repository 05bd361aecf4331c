// The keys of an opened menu through the real binary: moving the highlight
// (round the ends, over the separators), moving between menus (round the
// bar), keys bound to nothing, Escape, F1, and the repaint of the windows a
// drop-down covered. The highlighted item's row is drawn reversed across
// the drop-down, its hot letter reversed and bold: in the File menu, 14
// columns wide, "r*rrrrrrrrrrrr" on the row of an item whose hot letter is
// its first (item i is on screen row i + 2).
#include <gtest/gtest.h>

#include <string>

#include "harness/editor_session.h"
#include "harness/pty_session.h"
#include "harness/temp_dir.h"

namespace {

constexpr const char* firstLetterHighlighted = "r*rrrrrrrrrrrr";
// Row 2 also shows the text column's edge beyond the last data row.
const std::string onRowTwo = std::string(firstLetterHighlighted) + std::string(45, '.') + "r";
constexpr const char* secondLetterHighlighted = "rr*rrrrrrrrrrr";

std::string on(int row, const char* styles) { return "<wait:@" + std::to_string(row) + "~" + styles + ">"; }

}  // namespace

TEST(MenuKeys, MoveInAndBetweenMenusRoundTheEnds) {
    TempDir dir;
    dir.write("f", "hello");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.keys("<wait:Press F1><M-f>" + on(2, onRowTwo.c_str())));
    // Up on the first item goes to the last ("E~xit"), Down on the last to
    // the first; Down from "Disk" passes over the separator to "Fileinfo".
    EXPECT_TRUE(s.keys("<Up>" + on(15, secondLetterHighlighted)));
    EXPECT_TRUE(s.keys("<Down>" + on(2, onRowTwo.c_str())));
    EXPECT_TRUE(s.keys("<Down><Down>" + on(4, firstLetterHighlighted)));
    EXPECT_TRUE(s.keys("<Down>" + on(6, firstLetterHighlighted) + "<wait:@5~>"));
    EXPECT_TRUE(s.keys("<End>" + on(15, secondLetterHighlighted)));
    EXPECT_TRUE(s.keys("<Home>" + on(2, onRowTwo.c_str())));
    EXPECT_TRUE(s.keys("<Down><Down><Down>" + on(6, firstLetterHighlighted)));
    // Right opens Edit, Left from File the last menu, Tools; Right from
    // Tools comes back to File, its highlight where it was left.
    EXPECT_TRUE(s.keys("<Right><wait:Input><wait:!Exit>"));
    EXPECT_TRUE(s.keys("<Left><Left><wait:Key binding><wait:!Input>"));
    EXPECT_TRUE(s.keys("<Right><wait:Exit><wait:!Key binding>" + on(6, firstLetterHighlighted)));
    // Alt and a menu's letter opens that menu from inside another.
    EXPECT_TRUE(s.keys("<M-w><wait:Add Next><wait:!Exit>"));
    // A key bound to nothing is ignored without a bell, and the keys after
    // it are kept; Escape closes the menu and the data it covered is drawn
    // again.
    EXPECT_TRUE(s.keys("q<Esc><wait:!Add Next><wait:@1=00000 68 65 6C 6C 6F"
                       "                                        hello>"));
    EXPECT_EQ(s.bells(), 0);
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// F1 in the editor opens the Move menu; F1 in a menu asks for the help of
// the highlighted item, and the menu stays open.
TEST(MenuKeys, F1InAMenuAsksForTheHighlightedItemsHelp) {
    TempDir dir;
    dir.write("f", "hello");
    PtySession s({ZUB_BINARY, "f"}, inDir(dir));
    ASSERT_TRUE(s.keys("<wait:Press F1><F1><wait:Redo move>"));
    EXPECT_TRUE(s.keys("<F1><wait:Search (Alt-m,s)><Esc><wait:!Search (Alt-m,s)><wait:Redo move>"));
    // "Nextsearch", highlighted across the Move menu's 18 columns from
    // column 12.
    EXPECT_TRUE(s.keys("<Down><wait:@3~............r*rrrrrrrrrrrrrrrr>"));
    s.press("Esc");
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}

// The Edit menu reaches over both of two stacked windows; when it closes
// both are as they were.
TEST(MenuKeys, ClosedDropDownGivesBackTwoStackedWindows) {
    TempDir dir;
    std::string data;
    for (int i = 0; i < 600; i++)
        data += static_cast<char>('a' + i % 26);
    dir.write("f", data);
    PtySession s({ZUB_BINARY, "-e", "emptyfile", "f"}, inDir(dir));
    // The message line gets the cursor's offset at its end last.
    ASSERT_TRUE(s.waitUntil([&] { return s.row(23).ends_with("Ascii 1" + std::string(52, ' ') + "00000"); },
                            "Untitled1's message line with its offset"));
    ASSERT_TRUE(s.waitForTextOnRow(12, "00000 00"));
    ASSERT_TRUE(s.waitForTextOnRow(11, "f 00600 Ascii 1"));
    ASSERT_TRUE(s.waitForTextOnRow(10, "00162 "));
    const std::string before = s.screenText();
    ASSERT_TRUE(s.keys("<M-e><wait:Input><wait:@21 Input>"));
    EXPECT_TRUE(s.keys("<Esc><wait:!Input>"));
    EXPECT_TRUE(s.waitUntil([&] { return s.screenText() == before; }, "both windows as before the menu"))
        << "before:\n" << before;
    s.press("M-x");
    EXPECT_EQ(s.waitExit().code, 0);
}
