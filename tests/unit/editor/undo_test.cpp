/*
 * Each case opens a fresh temporary file, changes it by typing, by putwithundo or through the
 * recording calls, and compares content() with the expected bytes after undo and redo. A change is
 * recorded before it is made: undos.current is the index of the newest record still applied, -1
 * when there is none. A change that starts where the current record ends joins it, so a step can
 * cover many keystrokes. A working undo() returns a length, or 1 for an extension, while a working
 * redo() returns 0; with nothing left either returns -1 and rings the bell.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "datatypes/digit.h"
#include "test_editor.h"

namespace {

class Undo : public testing::Test {
  protected:
    // The editor lives in the test body, so it is destroyed before the fixture and its directory.
    std::unique_ptr<TestEditor> open(const Bytes& bytes, int perline = 16, int lines = 4) {
        return std::make_unique<TestEditor>(dir.write("f", bytes), perline, lines);
    }
    // Makes the active column a 4-byte decimal number.
    static void decimal4(TestEditor& e) { e.usecolumn(new Digit(&e, 10, 4)); }
    // Undoes until the bell; returns the steps that worked.
    static int undoall(TestEditor& e) {
        // The call that ends the loop fails and rings the bell, so a full walk back adds one to
        // bells.
        int n = 0;
        while (e.undo() >= 0) ++n;
        return n;
    }
    TempDir dir;
};

// The alphabet repeats after 26 bytes, so offset 26 holds 'a' again. A shorter result is a prefix
// of a longer one, which the truncation tests rely on.
Bytes letters(int n) {
    Bytes b;
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>('a' + i % 26));
    return b;
}

} // namespace

TEST_F(Undo, TypingRunAcrossItemsUndoesInOneStepAndRedoes) {
    auto e = open(letters(40));
    e->cursorto(3);
    e->type("0123456789");
    Bytes typed = letters(40);
    for (int i = 0; i < 10; ++i) typed[3 + i] = static_cast<uint8_t>('0' + i);
    EXPECT_EQ(e->content(), typed);
    EXPECT_EQ(e->undos.current, 0) << "one record for the whole run";

    // The keys covered offsets 3 to 12, each starting where the record ended, so one step gives
    // back ten bytes.
    EXPECT_EQ(e->undo(), 10);
    EXPECT_EQ(e->content(), letters(40));
    EXPECT_EQ(e->screenstart + e->cursoroffset, 3) << "the cursor goes to the change";
    EXPECT_EQ(e->undo(), -1);
    EXPECT_EQ(e->bells, 1);

    EXPECT_EQ(e->redo(), 0);
    EXPECT_EQ(e->content(), typed);
    EXPECT_EQ(e->redo(), -1);
    EXPECT_EQ(e->bells, 2);
}

// The paste's record points at the file for the bytes it replaced; the
// typed byte's old value joins it as a copied one.
TEST_F(Undo, TypingRightAfterAPasteJoinsItsRecord) {
    auto e = open(letters(40));
    // The last argument has the screen copy reread at once, so the typing below works on the
    // pasted bytes. The paste covers 2 to 5, and 6 is just past its record's end.
    ASSERT_EQ(e->putwithundo(2, reinterpret_cast<const unsigned char*>("PQRS"), 4, true), 4);
    ASSERT_FALSE(e->undos.slot(0).ondisk.empty());
    e->cursorto(6);
    e->type("t");
    EXPECT_EQ(e->undos.current, 0) << "one record for the paste and the typing";
    Bytes changed = letters(40);
    std::copy_n("PQRSt", 5, changed.begin() + 2);
    EXPECT_EQ(e->content(), changed);

    EXPECT_EQ(e->undo(), 5);
    EXPECT_EQ(e->content(), letters(40));
    EXPECT_EQ(e->redo(), 0);
    EXPECT_EQ(e->content(), changed);
}

// Only a change at a record's end joins it. After the record for offset 9, whose end is 10, a
// change at 8 lies before it and needs its own, giving ten steps.
TEST_F(Undo, TypingInReverseOrderMakesSeparateRecords) {
    auto e = open(letters(20));
    for (int o = 9; o >= 0; --o) {
        e->cursorto(o);
        e->type("Z");
    }
    EXPECT_EQ(undoall(*e), 10);
    EXPECT_EQ(e->content(), letters(20));
}

TEST_F(Undo, DigitsTypedIntoOneMultiByteItemUndoInOneStep) {
    auto e = open(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    decimal4(*e);
    // Three digits go into the same 4-byte item. The record holds the whole item from the first
    // key on, so the later keys add nothing and its length stays 4.
    e->cursorto(0);
    e->type("123");
    Bytes now = e->content();
    EXPECT_NE(now, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Bytes(now.begin() + 4, now.end()), (Bytes{5, 6, 7, 8})) << "only the first item changed";
    EXPECT_EQ(e->undos.current, 0);
    EXPECT_EQ(e->undos.slot(0).length, 4);
    EXPECT_EQ(e->undo(), 4);
    EXPECT_EQ(e->content(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Undo, TypingAtALowerPositionOfTheSameItemStartsANewRecord) {
    auto e = open(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    decimal4(*e);
    e->cursorto(0);
    e->type("5");
    // Moving back to the first digit makes the next key a separate change, although it touches the
    // same four bytes. Undo can then return to the state between the two keys.
    e->cursorto(0);
    e->type("6");
    EXPECT_EQ(e->undos.current, 1);
    e->undo();
    EXPECT_NE(e->content(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8})) << "the first digit is still there";
    e->undo();
    EXPECT_EQ(e->content(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Undo, HoldsTheLatestFiveThousandChanges) {
    auto e = open(Bytes(16, 0));
    // Alternating offsets: no two changes in a row are contiguous.
    for (int i = 1; i <= 5001; ++i) {
        unsigned char b = static_cast<unsigned char>(i);
        // Odd i writes at offset 8 and even i at 0. The first change, value 1 at offset 8, loses
        // its record when the 5001st is made, so undoing everything leaves that 1 in place.
        e->putwithundo((i % 2) * 8, &b, 1);
    }
    EXPECT_EQ(undoall(*e), 5000);
    EXPECT_EQ(e->bells, 1);
    Bytes first(16, 0);
    first[8] = 1;  // the first change is the one given up
    EXPECT_EQ(e->content(), first);
    int redone = 0;
    while (e->redo() == 0) ++redone;
    EXPECT_EQ(redone, 5000);
    // The last redone writes are i = 5000 at offset 0 and i = 5001 at offset 8, which as bytes are
    // 136 and 137.
    EXPECT_EQ(e->content()[0], static_cast<uint8_t>(5000 % 256));
    EXPECT_EQ(e->content()[8], static_cast<uint8_t>(5001 % 256));
}

TEST_F(Undo, ANewChangeAfterUndoDropsTheRedoRecords) {
    auto e = open(letters(8));
    unsigned char x = 'X', y = 'Y';
    e->putwithundo(1, &x, 1);
    e->putwithundo(5, &x, 1);
    e->undo();
    e->undo();
    // With both changes undone, the new one takes slot 0, and slot 1 still belonged to a change
    // that could be redone. It must be emptied, or redo would apply it over the new content.
    e->putwithundo(2, &y, 1);
    EXPECT_EQ(e->redo(), -1);
    EXPECT_EQ(e->bells, 1);
    EXPECT_EQ(e->undos.slot(1).length, 0) << "the dropped record's bytes are freed";
    EXPECT_EQ(e->undo(), 1);
    EXPECT_EQ(e->content(), letters(8));
}

TEST_F(Undo, TypingOnInTheCurrentItemAfterAnUndoDropsTheRedoRecords) {
    auto e = open(Bytes{0, 0, 0, 0, 0, 0});
    e->usecolumn(new Digit(e.get(), 16, 1));
    e->cursorto(0);
    e->type("4");
    e->cursorto(4);
    e->type("4");
    e->undo();
    e->cursorto(0);
    e->activecolumn()->pos = 1;  // on into the item the current record holds
    // This key finishes the byte that the first "4" began, so it goes into the current record and
    // no new one is made. The redo records must be dropped on this path too, or redo would bring
    // back the change at offset 4.
    e->type("1");
    EXPECT_EQ(e->redo(), -1);
    EXPECT_EQ(e->undo(), 1);
    EXPECT_EQ(e->content(), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST_F(Undo, ExtensionUndoesToTheOldSizeAndRedoesWithTheSameBytes) {
    auto e = open(letters(10));
    // The old size is recorded before the file grows. The four new bytes are put into mem without
    // a record of their own, so redo can only restore them if undo kept them when it cut them off.
    e->saveextend(10);
    ASSERT_EQ(e->mem.extendto(14), 0);
    const unsigned char added[] = {9, 8, 7, 6};
    e->mem.putmem(10, 4, added);

    EXPECT_EQ(e->undo(), 1);
    EXPECT_EQ(e->mem.filesize, 10);
    EXPECT_EQ(e->screenstart + e->cursoroffset, 9) << "the cursor goes to the new last byte";
    EXPECT_EQ(e->redo(), 0);
    Bytes longer = letters(10);
    longer.insert(longer.end(), added, added + 4);
    EXPECT_EQ(e->content(), longer);
    EXPECT_EQ(e->undo(), 1);
    EXPECT_EQ(e->content(), letters(10));
}

TEST_F(Undo, TruncationUndoesAndRedoes) {
    auto e = open(letters(20));
    ASSERT_EQ(e->truncatewithundo(5), 0);
    EXPECT_EQ(e->content(), letters(5));
    EXPECT_EQ(e->screenlen, 5) << "the screen copy is read again";
    // Fifteen is the number of bytes put back, 20 - 5.
    EXPECT_EQ(e->undo(), 15);
    EXPECT_EQ(e->content(), letters(20));
    EXPECT_EQ(e->redo(), 0);
    EXPECT_EQ(e->content(), letters(5));
    EXPECT_EQ(e->truncatewithundo(6), -1) << "beyond the end";
}

TEST_F(Undo, UnrecordedTruncationSkipsRecordsBeyondTheNewEnd) {
    auto e = open(letters(20));
    // Refusing the length change leaves the truncation without a record, while the two earlier
    // records stay in the ring.
    e->lengthchangefits = [](int64_t) { return false; };
    unsigned char x = 'X';
    e->putwithundo(1, &x, 1);
    e->putwithundo(12, &x, 1);
    e->truncatewithundo(8);
    // One call passes over the record at 12, which lies beyond the new size 8, and goes on to the
    // one at 1, so a single undo still does something visible.
    EXPECT_EQ(e->undo(), 1) << "the change at 12 is skipped, the one at 1 undone";
    EXPECT_STREQ(pendingMessage(), "Skipped undo truncate: pos!=mem.filesize");
    EXPECT_EQ(e->content(), letters(8));
    EXPECT_EQ(e->undo(), -1);
}

TEST_F(Undo, RecordingRefusesOutsideTheFileAndCutsAtTheEnd) {
    auto e = open(letters(10));
    const unsigned char old[20] = {};
    struct Case {
        int64_t n, count;
        // Offset 10 equals the file size and is already outside. From 8 only two of the 20 bytes
        // lie inside, so that call succeeds with a shortened record. The refused calls leave
        // nothing in the ring, hence current 0 afterwards.
        int result;
    } cases[] = {{-1, 1, -1}, {10, 1, -1}, {3, 0, -1}, {3, -5, -1}, {8, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " count " << c.count);
        EXPECT_EQ(e->saveundo(c.n, old, c.count), c.result);
    }
    EXPECT_EQ(e->undos.current, 0);
    EXPECT_EQ(e->undos.slot(0).length, 2) << "cut at filesize";
    EXPECT_EQ(e->saveundoblock(10, 1), -1);
    EXPECT_EQ(e->saveundofrommem(-2, 1), -1);
}

TEST_F(Undo, ContiguousRecordingsMergeBlocksDoNot) {
    auto e = open(letters(10));
    e->saveundofrommem(2, 2);
    e->saveundofrommem(4, 3);
    EXPECT_EQ(e->undos.current, 0);
    EXPECT_EQ(e->undos.slot(0).length, 5);
    EXPECT_EQ(Bytes(e->undos.slot(0).data.begin(), e->undos.slot(0).data.end()), bytesOf("cdefg"));
    // Offset 7 is exactly where the record ends, 2 + 5, so contiguity alone would have joined it.
    e->saveundoblock(7, 1);
    EXPECT_EQ(e->undos.current, 1) << "a block record never merges";
}

TEST_F(Undo, ATruncationTooLongForOneRecordIsNotRecorded) {
    std::string path = dir.write("big", Bytes{});
    ASSERT_EQ(truncate(path.c_str(), (int64_t{3} << 30)), 0);  // sparse
    TestEditor e(path);
    // Allowing the length change leaves the length itself as the reason for no record: 3221225456
    // bytes would be removed, more than a signed 32-bit number holds.
    e.lengthchangefits = [](int64_t) { return true; };
    EXPECT_EQ(e.truncatewithundo(16), 0);
    EXPECT_EQ(e.mem.filesize, 16);
    EXPECT_EQ(e.undos.current, -1) << "no record with a wrong length";
    EXPECT_EQ(e.undo(), -1);
}

TEST_F(Undo, IndicesStayValidAfterVeryLongSessions) {
    auto e = open(letters(8));
    e->undos.oldest = 2000 * FileEditor::MAXUNDO + 7;
    // An empty ring has current and top one below oldest, here at very high indices.
    e->undos.current = e->undos.top = e->undos.oldest - 1;
    unsigned char x = 'X';
    for (int o : {1, 3, 5}) e->putwithundo(o, &x, 1);
    // Recording has brought the indices back to a low range, and the three new records can still
    // be undone and redone in order.
    EXPECT_LT(e->undos.oldest, FileEditor::MAXUNDO);
    EXPECT_EQ(undoall(*e), 3);
    EXPECT_EQ(e->content(), letters(8));
    EXPECT_EQ(e->redo(), 0);
    EXPECT_EQ(e->content()[1], 'X');
}
