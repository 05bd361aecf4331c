// Line prompts and the position dialog of an editor, on typed keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/pending_message.h"
#include "dialog_fixture.h"
#include "editor/file_editor.h"
#include "harness/screen_harness.h"
#include "harness/temp_dir.h"

namespace {

// Runs a FileEditor's line prompts and its position dialog on typed bytes, then checks the result,
// the text or cursor left behind and the rows drawn in the dialog window. A test queues the keys
// first and calls the dialog after, since the call reads them and returns once the dialog has
// ended. The view is set by hand to 4 rows of 16 bytes on a 1000-byte file, which gives the
// position tests known limits.
class EditorDialogs : public DialogScreen {
  protected:
    void SetUp() override {
        DialogScreen::SetUp();
        editor = std::make_unique<FileEditor>(dir.write("data", std::string(1000, 'x')).c_str());
        editor->bytesperline = 16;
        editor->shownlines = 4;
        // The pending message is not part of the editor, so one left by an earlier test would
        // still be there.
        clearPendingMessage();
    }
    // The cursor is stored relative to the view; the sum is its offset in the file.
    int64_t cursor() const { return editor->screenstart + editor->cursoroffset; }
    TempDir dir;
    std::unique_ptr<FileEditor> editor;
};

// A successful prompt returns the length of the text. The buffer has 8 bytes, 7 for characters and
// one for the terminator, so ten typed digits give 7 and "0123456".
TEST_F(EditorDialogs, PromptLineChangesTheTextOnlyOnSuccess) {
    struct Case {
        const char* keys;
        int result;
        const char* text;
    } cases[] = {
        {"\033[4~de\r", 5, "abcde"},
        {"xyz\033o\r", 3, "xyz"},
        {"xyz\t\t\r", -1, "abc"},  // Cancel
        {"xyz\033", -1, "abc"},    // Escape
        {"0123456789\r", 7, "0123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Set anew for each case, so that a cancelled prompt must leave exactly "abc".
        char text[8] = "abc";
        screen.type(c.keys);
        EXPECT_EQ(editor->promptLine("Name: ", text, sizeof text, 10), c.result);
        EXPECT_STREQ(text, c.text);
    }
    // The window still holds what the last case drew, the digits already cut to seven.
    Window* w = dialogWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rows(), 10);
    EXPECT_EQ(w->cols(), 6 + 10 + 10);
    EXPECT_EQ(windowRow(w, 2), "   Name:  0123456");
    EXPECT_EQ(windowRow(w, 5), "     Ok");
    EXPECT_EQ(windowRow(w, 7), "   Cancel");
}

// Unlike promptLine, askLine returns 0 on success rather than the length, and Escape leaves an
// empty string instead of the old text.
TEST_F(EditorDialogs, AskLineEmptiesTheAnswerAndCutsItAtEightyCharacters) {
    char answer[81] = "left over";
    screen.type("\033");
    EXPECT_EQ(editor->askLine("Label: ", answer), -1);
    EXPECT_STREQ(answer, "");
    screen.type(std::string(90, 'k') + "\r");
    EXPECT_EQ(editor->askLine("Label: ", answer), 0);
    EXPECT_EQ(std::string(answer), std::string(80, 'k'));
    char formatted[256];
    screen.type("v\r");
    EXPECT_EQ(editor->askLinef(formatted, "Value %d: ", 7), 0);
    EXPECT_STREQ(formatted, "v");
    EXPECT_EQ(windowRow(dialogWindow(), 2), "   Value 7:  v");
}

// The dialog's settings carry over from one accepted dialog to the next, so
// the cases run in this order.
TEST_F(EditorDialogs, PositionDialogCountsFromTheEdgeOrTheCursor) {
    // offset is the cursor expected after the case; the failing cases repeat 999, where the case
    // before them left it.
    struct Case {
        const char* keys;
        int result;
        int64_t offset;
        const char* why;
    } cases[] = {
        {"500\r", 0, 500, "Forward and Edge file: the absolute offset"},
        {"\033e \033p20\r", 0, 520, "from the cursor, forward"},
        {"\033w \033p30\r", 0, 490, "from the cursor, back"},
        {"\033e \033p1\r", 0, 999, "back from the end: 1 is the last byte"},
        {"\033w \033p5000\r", 0, 999, "past the end: the last byte"},
        {"100\r", 0, 100, "absolute again"},
        {"\033h\r\r", 0, 100, "choosing Hex shows the number as 64, read back in hexadecimal"},
        {"\033h \033p64\r", 0, 100, "Hex chosen with space reads the field in hexadecimal"},
        {"\033t \033p0777\r", 0, 511, "octal"},
        {"0x20\r", 0, 32, "All reads 0x as hexadecimal"},
        {"010\r", 0, 8, "and a leading 0 as octal"},
        {"99999999999999999999999\r", 0, 999, "a huge number stops at the last byte"},
        {"zz\r", -1, 999, "No digit"},
        {"7\033", -1, 999, "Escape"},
        {"7\033c\r", -1, 999, "Cancel"},
    };
    // One editor serves all cases, so relative jumps add up: 500, then 20 forward is 520, then 30
    // back is 490.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        screen.type(c.keys);
        EXPECT_EQ(editor->gettopos(), c.result);
        EXPECT_EQ(cursor(), c.offset);
        // Wherever the jump lands, the view must have moved so that its 64 bytes contain the
        // cursor.
        EXPECT_LE(editor->screenstart, cursor());
        EXPECT_LT(cursor(), editor->screenstart + 16 * 4);
    }
    // The message comes from the "zz" case; the two cancelled dialogs after it did not replace it.
    EXPECT_STREQ(pendingMessage(), "No digit");
    // The number too large for 64 bits was stored as the maximum, and the 7 typed in the cancelled
    // dialogs did not overwrite it.
    EXPECT_EQ(editor->gotopos, INT64_MAX) << "the last number read";
    Window* w = dialogWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rows(), 13);
    EXPECT_EQ(w->cols(), 40);
    EXPECT_EQ(windowRow(w, 2), "   [x] Forward      [x] Edge file");
    EXPECT_EQ(windowRow(w, 6), "   Position:   7");
    EXPECT_EQ(windowRow(w, 9), "               ( ) Hex     ( ) Oct");
    EXPECT_EQ(windowRow(w, 10), "   Cancel      ( ) Dec     (*) All");
}

TEST_F(EditorDialogs, PositionDialogShowsTheLastNumberInTheChosenBase) {
    screen.type("255\r");
    ASSERT_EQ(editor->gettopos(), 0);
    // Esc-h goes to Hex, Enter chooses it and redraws 255 as ff, and the final Escape cancels the
    // dialog with that drawing still readable.
    screen.type("\033h\r\033");
    EXPECT_EQ(editor->gettopos(), -1);
    EXPECT_EQ(windowRow(dialogWindow(), 6), "   Position:   ff");
    EXPECT_EQ(windowRow(dialogWindow(), 9), "               (*) Hex     ( ) Oct");
    screen.type("\033");
    EXPECT_EQ(editor->gettopos(), -1);
    EXPECT_EQ(windowRow(dialogWindow(), 6), "   Position:   255") << "All again on every opening";
}

}  // namespace
