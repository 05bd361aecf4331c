// Records and repeats: layout, labels, the active member under the cursor,
// formatting and parsing whole items, typing into a member.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"
#include "filters/reverse.h"

namespace {

// {4-byte decimal Digit, 1-byte Ascii}.
Contains* record(DatatypeEditor* e) {
    Contains* c = new Contains(e);
    // Position -1 appends. The record owns the members from here on, so the tests free the record
    // alone.
    c->insert(new Digit(e, 10, 4), -1);
    c->insert(new Ascii(e), -1);
    c->recompute();
    return c;
}

// Formats one whole item, filters included. The question marks make a column that was never
// written visible.
std::string formatitem(ScreenPart& d, const std::vector<unsigned char>& bytes) {
    std::string out(static_cast<std::size_t>(d.width), '?');
    d.formatitem(bytes.data(), out.data());
    return out;
}

TEST(Contains, RecordLayoutAndLabels) {
    FakeEditor e;
    std::unique_ptr<Contains> c(record(&e));
    // Four bytes need up to ten decimal digits, then come a gap of one column and one character:
    // 10 + 1 + 1. The Ascii thus starts at column 11 and at byte 4.
    EXPECT_EQ(c->width, 12);
    EXPECT_EQ(c->filebytes, 5);
    EXPECT_EQ(c->members[1]->top, 11);
    EXPECT_EQ(c->members[1]->savedpos, 4);

    // The message line is told only when the label is another one, so a
    // message there survives moves inside the same field.
    const struct {
        int pos;
        int active;
        const char* label;
        bool announced;
    } table[] = {{0, 0, "<0>Digit-Dec 4", true}, {9, 0, "<0>Digit-Dec 4", false},
                 {10, -1, "Composed(5)", true},  {11, 1, "<4>Ascii 1", true},
                 {12, -1, "Composed(5)", true},  {12, -1, "Composed(5)", false}};
    // The rows form one path of the cursor and cannot be reordered: whether a move is announced
    // depends on the label the row before left behind. The flag is cleared before each move
    // because it is shared by all datatypes.
    for (const auto& row : table) {
        SCOPED_TRACE(row.pos);
        labelchanged = false;
        c->cursormoved(row.pos);
        EXPECT_EQ(c->active, row.active);
        EXPECT_STREQ(c->labeltext, row.label);
        EXPECT_EQ(labelchanged, row.announced);
        int co = -1, bo = -1;
        // The lookup works from the position alone. Columns 10 and 12, the gap and the place past
        // the end, belong to no member and give a null pointer.
        ScreenPart* m = c->memberat(co, bo, row.pos);
        EXPECT_EQ(m, row.active >= 0 ? c->members[row.active] : nullptr);
    }
    // A label of the record's own replaces the text Composed(5) while no member is active.
    c->label = "rec";
    c->active = -1;
    c->makelabel();
    EXPECT_STREQ(c->labeltext, "rec");
}

TEST(Contains, FormatParseAndTypeIntoAMember) {
    FakeEditor e;
    std::unique_ptr<Contains> c(record(&e));
    EXPECT_EQ(formatitem(*c, {7, 0, 0, 0, 'z'}), "0000000007 z");
    unsigned char item[5] = {};
    int n = 12;
    // The Digit is stored low byte first: 258 is 1 * 256 + 2, hence the bytes 2, 1, 0, 0. The
    // result counts the characters used.
    EXPECT_EQ(c->parseitem("0000000258 q", item, n), 12);
    EXPECT_EQ(std::vector<unsigned char>(item, item + 5),
              (std::vector<unsigned char>{2, 1, 0, 0, 'q'}));
    c->active = 0;
    EXPECT_EQ(c->putkey(item, 5, '9', 9), 0);
    EXPECT_EQ(item[0], 3);  // 259: the low digit changed to 9
    // The position picks the member, not active: column 11 reaches the Ascii although active was
    // set to the Digit.
    EXPECT_EQ(c->putkey(item, 5, 'A', 11), 0);
    EXPECT_EQ(item[4], 'A');
    EXPECT_NE(c->putkey(item, 5, '1', 10), 0);  // the gap holds no member
    // A text that stops inside the record uses what it has.
    n = 2;
    // Cleared so that the bytes typed above cannot pass for parsed ones.
    std::memset(item, 0, 5);
    // parse returns bytes where parseitem returned characters: the two digits fill the four bytes
    // of the Digit, and the text ends before the Ascii.
    EXPECT_EQ(c->parse("12", item, n), 4);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(item[0], 12);
}

TEST(Contains, MemberFiltersActOnTheirFieldOnly) {
    FakeEditor e;
    std::unique_ptr<Contains> c(record(&e));
    Digit* d = static_cast<Digit*>(c->members[0]);
    d->setbase(16);
    d->addfilter(new Reverse(4, 1));
    // The member was changed directly, from ten decimal to eight hex digits, so the record has to
    // lay out its columns again before it is formatted.
    ASSERT_GT(c->recompute(), 0);
    // Without the filter the low-byte-first Digit would read 04030201; reversing its four bytes
    // puts them in file order.
    EXPECT_EQ(formatitem(*c, {1, 2, 3, 4, 'x'}), "01020304 x");
    c->active = 0;
    unsigned char item[5] = {1, 2, 3, 4, 'x'};
    // Column 0 is the high digit of the first byte shown. The change passes back through the
    // member's filter, so 01 becomes F1 in byte 0 of the item.
    EXPECT_EQ(c->putkey(item, 5, 'F', 0), 0);
    EXPECT_EQ(item[0], 0xF1);
    // itemoffset maps through the record's own filters.
    std::unique_ptr<Contains> r(record(&e));
    // Reversing all five bytes moves the Ascii from byte 4 to 0 and the first byte of the Digit
    // from 0 to 4.
    r->addfilter(new Reverse(5, 1));
    EXPECT_EQ(r->members[1]->itemoffset(), 0);
    EXPECT_EQ(r->members[0]->itemoffset(), 4);
}

TEST(Contains, InsertRemoveDetach) {
    FakeEditor e;
    std::unique_ptr<Contains> c(record(&e));
    ScreenPart* bad = new Ascii(&e);
    // With two members, position 3 is out of range. A refused insert does not take over the part,
    // so the test deletes it.
    EXPECT_EQ(c->insert(bad, 3), -1);
    delete bad;
    EXPECT_EQ(c->insert(new Ascii(&e), 0), 0);
    EXPECT_EQ(c->count, 3);
    EXPECT_EQ(c->filebytes, 6);
    // While two or more members remain, remove returns the record itself.
    EXPECT_EQ(c->remove(0), c.get());
    EXPECT_EQ(c->count, 2);
    EXPECT_EQ(c->active, 1);
    // Two fields, no filters: the other field is handed back.
    ScreenPart* left = c->remove(1);
    // A record left with one field and no filters is not worth keeping: the field comes back
    // without a parent, the record is empty, and the caller now owns the field.
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isa(Digit::typeinfo));
    EXPECT_EQ(left->parent, nullptr);
    EXPECT_EQ(c->count, 0);
    delete left;
    // The last member is never removed.
    c->insert(new Ascii(&e), -1);
    EXPECT_EQ(c->remove(0), nullptr);
    EXPECT_EQ(c->count, 1);
    // detach takes out even the last member, which remove refuses, and passes its ownership to the
    // caller.
    ScreenPart* out = c->detach(-1);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(c->count, 0);
    EXPECT_LE(c->recompute(), 0);  // an empty record cannot be shown
    delete out;
}

TEST(Repeat, RepeatsItsSub) {
    FakeEditor e;
    Repeat r(&e, new Ascii(&e), 16);
    EXPECT_EQ(r.width, 16);
    EXPECT_EQ(r.filebytes, 16);
    std::vector<unsigned char> bytes(16);
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>('a' + i);
    EXPECT_EQ(formatitem(r, bytes), "abcdefghijklmnop");

    Repeat nums(&e, new Digit(&e, 16, 1), 3);
    // Three copies of two hex digits with a gap between neighbours: 3 * 2 + 2. The Ascii copies
    // above stand without gaps, so sixteen of them take sixteen columns.
    EXPECT_EQ(nums.width, 8);  // "00 00 00"
    EXPECT_EQ(formatitem(nums, {1, 0xAB, 0xFF}), "01 AB FF");
    nums.cursormoved(3);
    // Copy 1 covers columns 3 and 4; column 2 is the gap before it, where no copy is active.
    EXPECT_EQ(nums.active, 1);
    EXPECT_STREQ(nums.labeltext, "1:<1>Digit-Hex 1");
    nums.cursormoved(2);
    EXPECT_EQ(nums.active, -1);
    EXPECT_STREQ(nums.labeltext, "3*Digit-Hex 1");
    unsigned char item[3] = {};
    int n = 8;
    // The text is one character short of the full width of 8. The last copy makes do with a single
    // digit, and 7 characters are reported as used.
    EXPECT_EQ(nums.parseitem("10 20 3", item, n), 7);
    EXPECT_EQ(std::vector<unsigned char>(item, item + 3), (std::vector<unsigned char>{16, 32, 3}));

    EXPECT_EQ(nums.setrepeat(-1), 3);
    EXPECT_EQ(nums.setrepeat(5), 5);
    // Five copies of two digits and four gaps: 10 + 4.
    EXPECT_EQ(nums.width, 14);
    Repeat empty(&e, nullptr, 0);
    // With no sub there is nothing to lay out, so recompute fails, yet the width still reads 1.
    EXPECT_EQ(empty.recompute(), -1);
    EXPECT_EQ(empty.width, 1);
}

TEST(Contains, SetRepeatWrapsTheActiveMember) {
    FakeEditor e;
    std::unique_ptr<Contains> c(record(&e));
    c->setactive(1);
    EXPECT_EQ(c->base, 1);
    // The active Ascii is wrapped in a Repeat of four: 4 + 4 bytes, and 10 + 1 + 4 columns. A
    // second call finds the Repeat there and changes its count instead of nesting another.
    EXPECT_EQ(c->setrepeat(4), 4);
    ASSERT_TRUE(c->members[1]->isa(Repeat::typeinfo));
    EXPECT_EQ(c->filebytes, 8);
    EXPECT_EQ(c->width, 15);
    EXPECT_EQ(c->setrepeat(2), 2);  // the repeat's count changes
    EXPECT_EQ(c->filebytes, 6);
    EXPECT_EQ(c->setrepeat(0), -1);
    // A copy is deep and keeps the shape.
    std::unique_ptr<ScreenPart> copy(c->clone());
    EXPECT_TRUE(copy->sametype(c.get()));
    EXPECT_NE(static_cast<Contains*>(copy.get())->members[0], c->members[0]);
    // The members of the copy must point to the copy. A parent left at the original would dangle
    // once that record is freed.
    EXPECT_EQ(static_cast<Contains*>(copy.get())->members[0]->parent, copy.get());
}

TEST(HasSub, SizeAndBaseGoToTheActiveMember) {
    FakeEditor e;
    std::unique_ptr<Contains> c(record(&e));
    c->active = -1;
    // With no active member there is nothing to resize, so both calls are refused.
    EXPECT_EQ(c->setbytes(2), -1);
    EXPECT_EQ(c->setbase(16), -1);
    c->active = 0;
    // The result is the size of the whole record: two bytes of Digit and one of Ascii. Two bytes
    // need five decimal digits, for 65535, but four in hex, which gives the two widths below.
    EXPECT_EQ(c->setbytes(2), 3);
    EXPECT_EQ(c->width, 5 + 1 + 1);
    EXPECT_EQ(c->setbase(16), 16);
    EXPECT_EQ(c->width, 4 + 1 + 1);
    EXPECT_TRUE(c->acceptschar('f'));
    EXPECT_TRUE(c->acceptschar('~'));  // the text field takes it
}

}  // namespace
