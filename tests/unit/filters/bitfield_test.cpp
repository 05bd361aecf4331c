// Bitfield and BitContain: bit order, fields following their members, the
// conf text and the bitfield procedures.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "filters/bit_contain.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/registry.h"
#include "filters/bitfield.h"
#include "filters/bitfield_procedures.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

std::unique_ptr<Bitfield> fromconf(const char* conf) {
    Filter* f = findfilter("Bitfield", 8)(0, 0, conf, nullptr);
    return std::unique_ptr<Bitfield>(static_cast<Bitfield*>(f));
}

TEST(Bitfield, UnpacksFieldsLeastSignificantBitFirst) {
    auto b = fromconf("0:8:2:3;1,5;1,");
    ASSERT_FALSE(b->isfailed());
    EXPECT_EQ(b->filebytes, 1);
    EXPECT_EQ(b->screenbytes, 2);
    unsigned char file = 0xB5, shown[2];
    EXPECT_EQ(b->readfixed(&file, shown), 2);
    EXPECT_EQ(shown[0], 0x05);
    EXPECT_EQ(shown[1], 0x16);
    // Writing field 1 changes only the high five bits.
    unsigned char edited[2] = {0x05, 0x06};
    EXPECT_EQ(b->writefixed(edited, &file), 1);
    EXPECT_EQ(file, 0x35);
    EXPECT_EQ(b->conf(), "0:8:2:3;1,5;1,");
    EXPECT_FALSE(b->wantaway());
}

TEST(Bitfield, FieldsAcrossBytesAndGaps) {
    // 4 bits, a gap of 6 bits, then 12 bits in 2 bytes: 22 bits, 3 file bytes.
    auto b = fromconf("1:16:3:4;1,6;0,c;2,");
    ASSERT_FALSE(b->isfailed());
    EXPECT_EQ(b->totalbits, 22);
    EXPECT_EQ(b->filebytes, 3);
    EXPECT_EQ(b->screenbytes, 3);
    unsigned char file[3] = {0xFF, 0xFF, 0xFF};
    unsigned char in[3] = {0x0A, 0x34, 0x0C};  // 0xA, then 0xC34
    b->writefixed(in, file);
    // bits 0-3 = A, 4-9 untouched, 10-21 = C34, 22-23 untouched.
    uint32_t v = file[0] | file[1] << 8 | file[2] << 16;
    EXPECT_EQ(v & 0xF, 0xAu);
    EXPECT_EQ(v >> 4 & 0x3F, 0x3Fu);
    EXPECT_EQ(v >> 10 & 0xFFF, 0xC34u);
    EXPECT_EQ(v >> 22, 3u);
    unsigned char out[3];
    b->readfixed(file, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 3), (std::vector<unsigned char>{0x0A, 0x34, 0x0C}));
    EXPECT_EQ(b->screentofile(1), 0);
    EXPECT_EQ(b->screentofile(2), 2);
    EXPECT_EQ(b->filetoscreen(1), 1);
    EXPECT_EQ(b->filetoscreen(2), 3);
    EXPECT_TRUE(b->wantaway());
}

TEST(Bitfield, FieldOperationsKeepTheSums) {
    Bitfield b(8, 1);
    b.insertfield(1, 1, 1);
    b.insertfield(2, 2, 2);
    EXPECT_EQ(b.fieldcount, 3);
    b.setbits(0, 12);  // more than one byte holds
    EXPECT_EQ(b.bits[0], 8);
    b.setbits(0, 3);
    b.setbits(2, 9);
    EXPECT_EQ(b.removefield(1), 0);
    EXPECT_EQ(b.fieldcount, 2);
    EXPECT_EQ(b.bits, (std::vector<int16_t>{3, 9}));
    EXPECT_EQ(b.bytes, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(b.totalbits, 12);
    EXPECT_EQ(b.filebytes, 2);
    EXPECT_EQ(b.screenbytes, 3);
    EXPECT_EQ(b.removefield(5), -1);
    b.setbytes(1, 1);
    EXPECT_EQ(b.bits[1], 8);
    b.insertfield(0, 1, 1);  // fewer members than fields: nothing
    EXPECT_EQ(b.fieldcount, 2);
    std::unique_ptr<Filter> copy(b.clone());
    EXPECT_TRUE(copy->equals(&b));
    b.setbits(1, 7);
    EXPECT_FALSE(copy->equals(&b));
}

TEST(Bitfield, MalformedConfTextsFail) {
    struct Case {
        const char* conf;
        int failed;
    } cases[] = {{"", 1}, {"0", 1}, {"0x", 1}, {"0:", 2}, {"0:8", 3}, {"0:8:", 4},
                 {"0:8:2", 5}, {"0:8:2:", 6}, {"0:8:2:3", 7}, {"0:8:2:3;", 8},
                 {"0:8:2:3;1,", 6}, {"0:8:ffff:", 4}, {"0:8:1:9;1,", 8},
                 {"0:8:1:3;1000,", 8}, {"0:8:1ffff:", 4}};
    for (Case c : cases) {
        auto b = fromconf(c.conf);
        EXPECT_EQ(b->isfailed(), c.failed) << c.conf;
    }
    // The total in the text is not used: the sums come from the fields.
    auto b = fromconf("1:99:1:5;1,");
    EXPECT_FALSE(b->isfailed());
    EXPECT_EQ(b->totalbits, 5);
}

// A column made of one 1-byte hexadecimal Digit, turned into a bitfield.
struct Record : ::testing::Test {
    FakeEditor e;
    BitContain* c = nullptr;
    void SetUp() override {
        e.setfile(Bytes{0xB5, 0x00, 0x00, 0x00}, 4);
        e.addcolumn(new Digit(&e, 16, 1))->pos = 0;
        ASSERT_EQ(bitfieldapply(&e), 0);
        EXPECT_EQ(e.lastmessage(), "Bitfield around Digit. Add more fields in the usual way.");
        c = dynamic_cast<BitContain*>(e.activecolumn());
        ASSERT_TRUE(c);
    }
    Bitfield* b() { return c->bitfield(); }
    // Changes the bits of the field under the cursor to text.
    int changebits(int member, const char* text) {
        c->pos = member * 3;
        c->cursormoved(c->pos);
        e.answers.push_back(text);
        return changebitfield(&e);
    }
};

TEST_F(Record, FieldsFollowTheMembers) {
    EXPECT_EQ(c->base, 4660);
    EXPECT_EQ(b()->fieldcount, 1);
    EXPECT_EQ(b()->bits[0], 8);
    EXPECT_EQ(c->filebytes, 1);
    EXPECT_EQ(changebits(0, "3"), 0);
    EXPECT_EQ(b()->bits[0], 3);
    EXPECT_EQ(itemtext(c, e.file.data()), "05");
    // A second 1-byte field comes with 8 bits: 11 bits take 2 file bytes.
    ASSERT_EQ(c->insert(new Digit(&e, 16, 1), -1), 1);
    EXPECT_EQ(b()->bits, (std::vector<int16_t>{3, 8}));
    EXPECT_EQ(c->filebytes, 2);
    EXPECT_EQ(changebits(1, "5"), 0);
    EXPECT_EQ(c->filebytes, 1);
    EXPECT_EQ(itemtext(c, e.file.data()), "05 16");
    EXPECT_EQ(b()->conf(), "0:8:2:3;1,5;1,");
}

TEST_F(Record, TypingIntoAFieldChangesOnlyItsBits) {
    c->insert(new Digit(&e, 16, 1), -1);
    changebits(0, "3");
    changebits(1, "5");
    c->pos = 3;
    c->cursormoved(3);
    EXPECT_EQ(c->typekey('0'), 1);
    EXPECT_EQ(e.file[0], 0x35);
    EXPECT_EQ(e.file[1], 0x00);
}

TEST_F(Record, RemovingTheMiddleFieldKeepsTheOthers) {
    c->insert(new Digit(&e, 16, 1), -1);
    c->insert(new Digit(&e, 16, 2), -1);
    changebits(0, "3");
    changebits(1, "5");
    c->pos = 6;
    c->cursormoved(6);
    e.answers.push_back("12");
    changebitfield(&e);
    EXPECT_EQ(b()->bits, (std::vector<int16_t>{3, 5, 12}));
    ASSERT_EQ(c->remove(1), c);
    EXPECT_EQ(b()->bits, (std::vector<int16_t>{3, 12}));
    EXPECT_EQ(b()->bytes, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(c->filebytes, 2);
}

TEST_F(Record, ChangeBitsRefusals) {
    e.answers.clear();
    EXPECT_EQ(changebits(0, "4"), 0);
    c->pos = 0;
    EXPECT_EQ(changebitfield(&e), -1);  // no answer queued: cancelled
    EXPECT_EQ(e.lastmessage(), "Cancelled");
    EXPECT_EQ(changebits(0, "12"), 0);
    EXPECT_EQ(b()->bits[0], 8);
    // The Bitfield of a bitfield record stays.
    EXPECT_EQ(c->removelastfilter(), -3);
    FakeEditor other;
    other.addcolumn(new Digit(&other, 16, 1));
    EXPECT_EQ(changebitfield(&other), -1);
    EXPECT_EQ(other.lastmessage(), "Not a bitfield");
}

TEST_F(Record, CloneFindsItsOwnBitfield) {
    c->insert(new Digit(&e, 16, 1), -1);
    std::unique_ptr<ScreenPart> copy(c->clone());
    auto* cc = dynamic_cast<BitContain*>(copy.get());
    ASSERT_TRUE(cc);
    ASSERT_TRUE(cc->bitfield());
    EXPECT_NE(cc->bitfield(), c->bitfield());
    EXPECT_TRUE(cc->bitfield()->equals(c->bitfield()));
}

}  // namespace

namespace {

TEST(BitContainLimits, AMemberLargerThanAFieldIsRefused) {
    FakeEditor e;
    e.addcolumn(new Digit(&e, 16, 1))->pos = 0;
    ASSERT_EQ(bitfieldapply(&e), 0);
    auto* c = static_cast<BitContain*>(e.activecolumn());
    auto* big = new Ascii(&e);
    big->setbytes(Bitfield::maxfieldbytes + 1);
    EXPECT_EQ(c->insert(big, -1), -1);
    delete big;
    EXPECT_EQ(c->count, 1);
    EXPECT_EQ(c->bitfield()->fieldcount, 1);
    EXPECT_GT(c->recompute(), 0);
}

}  // namespace

namespace {

TEST(BitfieldInRecord, TakesThePlaceOfTheMemberUnderTheCursor) {
    FakeEditor e;
    e.setfile(Bytes{0x11, 0xB5}, 2);
    auto* r = new Contains(&e);
    r->insert(new Digit(&e, 16, 1), -1);
    r->insert(new Digit(&e, 16, 1), -1);
    e.addcolumn(r);
    r->pos = 3;
    r->cursormoved(3);
    r->active = 0;  // a stale active index must not decide which member goes
    ASSERT_EQ(bitfieldapply(&e), 0);
    ASSERT_EQ(r->count, 2);
    EXPECT_STREQ(r->members[0]->type()->name, "Digit");
    auto* c = dynamic_cast<BitContain*>(r->members[1]);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parent, r);
    EXPECT_EQ(r->filebytes, 2);
    EXPECT_EQ(itemtext(r, e.file.data()), "11 B5");
    // Its configure runs the change-bits step on the field under the cursor.
    r->cursormoved(3);
    e.answers.push_back("4");
    EXPECT_EQ(c->configure(1), 0);
    EXPECT_EQ(c->bitfield()->bits[0], 4);
    EXPECT_EQ(itemtext(r, e.file.data()), "11 05");
}

}  // namespace
