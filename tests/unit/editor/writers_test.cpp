/*
 * Follows changed bytes through the editor's three stages. Typing alters the screen copy in
 * screenbuf and sets bufchanged, flushscreen() stores that in mem, and only saveinplace() carries
 * it to the file on disk. Direct writes and pastes go to mem, so pending typed bytes have to be
 * stored first and the screen copy reread afterwards. The cases check the bytes at these stages
 * together with the undo records, the bell and the pending message.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>

#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "test_editor.h"

namespace {

class Writers : public testing::Test {
  protected:
    std::unique_ptr<TestEditor> open(const Bytes& bytes, int perline = 16, int lines = 4) {
        // The path is kept so that a test can read the file back, or change it behind the editor's
        // back.
        path = dir.write("f", bytes);
        return std::make_unique<TestEditor>(path, perline, lines);
    }
    TempDir dir;
    std::string path;
};

} // namespace

TEST_F(Writers, PasteWritesAtTheItemStartCutAtTheEndAndUndoes) {
    auto e = open(bytesOf("0123456789"));
    e->usecolumn(new Digit(e.get(), 16, 2));
    e->cursoroffset = 7;  // inside the item 6..7
    // Items are two bytes wide, so the paste starts at 6, not 7. Four bytes remain up to the end
    // of the file, and the other two of the six are dropped.
    EXPECT_EQ(e->pasteatcursor(bytesOf("ABCDEF").data(), 6), 4);
    EXPECT_EQ(e->content(), bytesOf("012345ABCD"));
    EXPECT_EQ(Bytes(e->screenbuf.begin(), e->screenbuf.begin() + 10), bytesOf("012345ABCD"))
        << "the screen copy shows the paste";
    // The last byte written is at 9, in the item 8..9, and the cursor goes to that item's start.
    EXPECT_EQ(e->screenstart + e->cursoroffset, 8) << "on the item holding the last byte written";
    EXPECT_EQ(e->modified, 1);
    e->undo();
    EXPECT_EQ(e->content(), bytesOf("0123456789"));
}

TEST_F(Writers, PasteWithNothingThatFitsRingsTheBell) {
    auto e = open(bytesOf("01"));
    // A paste of no bytes is refused before anything is recorded.
    EXPECT_EQ(e->pasteatcursor(bytesOf("A").data(), 0), -1);
    EXPECT_EQ(e->bells, 1);
    EXPECT_EQ(e->undos.current, -1);
}

// Typing after a direct write must not put the screen copy's old bytes back.
TEST_F(Writers, DirectWriteOnTheScreenKeepsTypedAndWrittenBytes) {
    auto e = open(bytesOf("abcdefgh"));
    e->cursorto(0);
    e->type("X");
    // The typed X is still only in the screen copy here. It must reach mem before the direct
    // write, since the reload that follows replaces the screen copy with what mem holds.
    e->putwithundo(4, bytesOf("YY").data(), 2);
    EXPECT_TRUE(e->needreload);
    e->loadscreen();  // the next refresh does this
    e->cursorto(6);
    e->type("Z");
    EXPECT_EQ(e->content(), bytesOf("XbcdYYZh"));
    EXPECT_EQ(e->undo(), 3) << "typing on right after the written range extends its record";
    EXPECT_EQ(e->content(), bytesOf("Xbcdefgh"));
    EXPECT_EQ(e->undo(), 1);
    EXPECT_EQ(e->content(), bytesOf("abcdefgh"));
}

TEST_F(Writers, ShownDirectWriteRereadsTheScreenCopy) {
    auto e = open(bytesOf("abcdefgh"));
    // Set by hand so that the false below can only come from the write. The screen copy is reread
    // at once, which leaves no reload waiting, but the window still has to be drawn again.
    e->screenvalid = true;
    e->putwithundo(2, bytesOf("QQ").data(), 2, true);
    EXPECT_EQ(Bytes(e->screenbuf.begin(), e->screenbuf.begin() + 8), bytesOf("abQQefgh"));
    EXPECT_FALSE(e->screenvalid);
    EXPECT_FALSE(e->needreload);
}

TEST_F(Writers, UndoAfterTheScreenMovedGoesBackToTheChange) {
    Bytes big(1000, 'x');
    auto e = open(big, 16, 2);
    e->cursorto(3);
    e->type("ab");
    // The screen holds 16 x 2 = 32 bytes, so offset 900 needs another part of the file loaded over
    // the typed bytes. They would be lost if they were not stored first.
    ASSERT_EQ(e->moveto(900), 0);
    EXPECT_EQ(e->screenstart + e->cursoroffset, 900);
    EXPECT_FALSE(e->bufchanged) << "the typed bytes reached mem before the screen moved";
    EXPECT_EQ(e->undo(), 2);
    // Undo brings the screen back to the change; otherwise the restored bytes would be out of
    // sight.
    EXPECT_EQ(e->screenstart + e->cursoroffset, 3);
    EXPECT_EQ(e->screenbuf[3], 'x');
    EXPECT_EQ(e->content(), big);
}

TEST_F(Writers, SaveInPlaceWritesTypedBytesToTheFile) {
    auto e = open(bytesOf("hello world"));
    e->cursorto(6);
    e->type("W");
    // The typed W is not saved yet, and changing the column must not lose it.
    e->usecolumn(new Digit(e.get(), 16, 1));
    e->cursorto(0);
    e->type("48");  // 'H'
    EXPECT_EQ(readFile(path), bytesOf("hello world")) << "nothing reaches the disk before saving";
    EXPECT_EQ(e->saveinplace(), 0);
    EXPECT_EQ(readFile(path), bytesOf("Hello World"));
    EXPECT_EQ(e->modified, 0);
    EXPECT_STREQ(pendingMessage(), ("Saved " + path).c_str());
    // The newest record is the H at offset 0, one byte; the W at 6 is a record of its own.
    EXPECT_EQ(e->undo(), 1) << "saving keeps the undo history";
}

TEST_F(Writers, InputReplacesTheItemValueAsOneChange) {
    auto e = open(Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
    e->usecolumn(new Digit(e.get(), 16, 4));
    e->cursoroffset = 4;
    e->answer = "deadbeef";
    EXPECT_EQ(e->input(), 0);
    EXPECT_EQ(e->promptlabel, "00004~:");
    // The answer is read in the column's base and stored lowest byte first, so deadbeef becomes ef
    // be ad de. The label carries the offset of the item being changed, 4.
    EXPECT_EQ(e->content(), (Bytes{0x11, 0x22, 0x33, 0x44, 0xef, 0xbe, 0xad, 0xde}));
    EXPECT_EQ(e->undo(), 4);
    EXPECT_EQ(e->content(), (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
}

TEST_F(Writers, InputUnchangedCancelledOrUnparsableChangesNothing) {
    auto e = open(Bytes{0x11, 0x22, 0x33, 0x44});
    e->usecolumn(new Digit(e.get(), 16, 4));
    struct Case {
        const char* answer;
        int result;
    } cases[] = {{"44332211", 0}, {"", -1}, {"x!", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        e->answer = c.answer;
        EXPECT_EQ(e->input(), c.result);
        EXPECT_EQ(e->undos.current, -1);
        EXPECT_FALSE(e->bufchanged);
    }
}

TEST_F(Writers, InputEditsTheMemberUnderTheCursorOfARecord) {
    auto e = open(Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    auto* record = new Contains(e.get());
    record->insert(new Digit(e.get(), 16, 2), -1);
    record->insert(new Digit(e.get(), 16, 1), -1);  // the active member
    e->usecolumn(record);
    ASSERT_EQ(record->filebytes, 3);
    int co = 0, bo = 0;
    record->memberoffsets(1, co, bo);
    // Putting the cursor on the second member's first character makes input() change that member
    // alone. The record at offset 3 holds 44 55 and then 66, so the target lies 2 bytes in, as the
    // label's "+2" says.
    record->pos = co;
    e->cursoroffset = 3;
    e->answer = "ab";
    EXPECT_EQ(e->input(), 0);
    EXPECT_EQ(e->promptlabel, "00003+2~:");
    EXPECT_EQ(e->content(), (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0xab}));
}

// Another program cuts the file inside the block of the screen: the typed
// byte cannot be stored with its block, so it stays in the screen copy, no
// other write or save goes ahead of it, and once the file is long again it
// is stored and saved.
TEST_F(Writers, ChangeTheStoreRefusesStaysPendingUntilItCanBeStored) {
    Bytes data(3000, '.');
    auto e = open(data);
    // The screen covers 2496 to 2559, wholly below the new end at 2600.
    e->screenstart = 2496;
    e->loadscreen();
    ASSERT_EQ(e->screenlen, 64);
    ASSERT_EQ(truncate(path.c_str(), 2600), 0);
    e->cursorto(2500);
    e->type("X");

    EXPECT_FALSE(e->flushscreen());
    EXPECT_STREQ(pendingMessage(), "Change not stored: the file holds only 2600 bytes");
    EXPECT_TRUE(e->bufchanged);
    EXPECT_EQ(e->modified, 1) << "counts as not saved";
    EXPECT_EQ(e->pasteatcursor(bytesOf("P").data(), 1), -1) << "nothing written ahead of it";
    // A save that cannot store the pending byte returns 1 and leaves the file as it is. The X
    // stays at index 4 of the screen copy, 2500 - 2496.
    EXPECT_EQ(e->saveinplace(), 1);
    EXPECT_STREQ(pendingMessage(), "Not saved: the file holds only 2600 bytes");
    EXPECT_EQ(readFile(path), Bytes(data.begin(), data.begin() + 2600));
    EXPECT_EQ(e->screenbuf[4], 'X');

    writeFile(path, data);
    // Nothing is typed again: saving first stores the byte that was still pending.
    EXPECT_EQ(e->saveinplace(), 0);
    data[2500] = 'X';
    EXPECT_EQ(readFile(path), data);
}

// Undo is the way back from a change that cannot be stored: afterwards
// nothing is pending and saving goes ahead without it.
TEST_F(Writers, UndoDropsAChangeTheStoreRefused) {
    auto e = open(Bytes(3000, '.'));
    e->screenstart = 2496;
    e->loadscreen();
    ASSERT_EQ(truncate(path.c_str(), 2600), 0);
    e->cursorto(2500);
    e->type("X");
    ASSERT_FALSE(e->flushscreen());
    // Undo takes the byte out of the screen copy and clears bufchanged, so the save no longer
    // meets the refusal. The file keeps its shorter length of 2600.
    EXPECT_EQ(e->undo(), 1);
    EXPECT_FALSE(e->bufchanged);
    EXPECT_EQ(e->saveinplace(), 0);
    EXPECT_EQ(readFile(path), Bytes(2600, '.'));
}

// Every way of changing the data, and saving, leaves a read-only editor's
// content and file as they were and says why; a change made before the mode
// was switched on cannot be undone either.
TEST_F(Writers, ReadOnlyRefusesEveryWriterAndTheSave) {
    auto e = open(bytesOf("0123456789"));
    e->type("A");
    ASSERT_EQ(e->content(), bytesOf("A123456789"));
    e->togglereadonly();
    ASSERT_TRUE(e->readonly);
    struct Case {
        const char* what;
        // The calls report a refusal in different ways, so each entry turns its own result into
        // true. offerdatakey returns true for a refused key, the others an error value.
        std::function<bool(TestEditor&)> refused;
    } cases[] = {
        {"typing", [](TestEditor& t) { return t.offerdatakey('z'); }},
        {"a direct write", [](TestEditor& t) { return t.putwithundo(2, bytesOf("zz").data(), 2) == NOTFOUND; }},
        {"a paste", [](TestEditor& t) { return t.pasteatcursor(bytesOf("zz").data(), 2) < 0; }},
        {"a truncation", [](TestEditor& t) { return t.truncatewithundo(4) < 0; }},
        {"an extension", [](TestEditor& t) { return t.extendby(4) < 0; }},
        {"undo", [](TestEditor& t) { return t.undo() < 0; }},
        {"the save", [](TestEditor& t) { return t.saveinplace() != 0; }},
        {"the save procedure", [](TestEditor& t) { return t.dosave() < 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the message left by the one before cannot satisfy the
        // check.
        clearPendingMessage();
        const int bells = e->bells;
        EXPECT_TRUE(c.refused(*e));
        EXPECT_EQ(e->content(), bytesOf("A123456789"));
        // One refusal rings once, also where a procedure works through another writer.
        EXPECT_EQ(e->bells, bells + 1);
        EXPECT_STREQ(pendingMessage(), "Read only: changes are refused");
    }
    EXPECT_EQ(readFile(path), bytesOf("0123456789"));
    e->togglereadonly();
    EXPECT_STREQ(pendingMessage(), "Changes allowed");
    // The A typed before the mode was switched on was kept through all the refusals and can be
    // saved now.
    EXPECT_EQ(e->saveinplace(), 0);
    EXPECT_EQ(readFile(path), bytesOf("A123456789"));
}
