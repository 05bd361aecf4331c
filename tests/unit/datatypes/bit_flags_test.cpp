// BitFlags: display, both parse orders, conf texts and size changes.
#include <gtest/gtest.h>

#include "datatypes/bit_flags.h"
#include "datatypes/registry.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

// A 1-byte BitFlags with R at bit 0 and X at bit 2.
struct Flags : ::testing::Test {
    FakeEditor e;
    BitFlags* d = new BitFlags(&e);
    void SetUp() override {
        e.addcolumn(d);
        ASSERT_EQ(d->setconf("R,,X`-``1"), 3);
    }
};

TEST_F(Flags, ShowsLabelsOfSetBitsHighestFirst) {
    EXPECT_EQ(d->width, 2);
    EXPECT_EQ(d->count, 2);
    EXPECT_EQ(d->mask, 0x05u);
    EXPECT_EQ(formatbytes(d, {0x04}), "X-");
    EXPECT_EQ(formatbytes(d, {0x01}), "-R");
    EXPECT_EQ(formatbytes(d, {0xFF}), "XR");
    EXPECT_EQ(d->setconf("R,,X`.`|`1"), 3);
    EXPECT_EQ(d->width, 3);
    EXPECT_EQ(formatbytes(d, {0x00}), ".|.");
    EXPECT_EQ(formatbytes(d, {0x05}), "X|R");
}

TEST_F(Flags, FixedOrderReadsEachLabelAtItsPlace) {
    EXPECT_EQ(parsebytes(d, "XR", {0x00}), Bytes{0x05});
    EXPECT_EQ(parsebytes(d, "-R", {0x04}), Bytes{0x01});
    // Bits without a label keep their values.
    EXPECT_EQ(parsebytes(d, "X-", {0xFA}), Bytes{0xFE});
    // Labels at the wrong place are not read.
    EXPECT_EQ(parsebytes(d, "RX", {0x00}), Bytes{0x00});
}

TEST_F(Flags, AnyOrderFindsLabelsWherever) {
    d->order = 0;
    EXPECT_EQ(parsebytes(d, "RX", {0x00}), Bytes{0x05});
    EXPECT_EQ(parsebytes(d, "-X", {0x01}), Bytes{0x04});
    EXPECT_EQ(parsebytes(d, "--", {0xF7}), Bytes{0xF2});
    // Something that is no label makes the text invalid: nothing changes.
    EXPECT_EQ(parsebytes(d, "Q-", {0x01}), Bytes{0x01});
}

TEST_F(Flags, TypingAppliesTheLabel) {
    e.setfile(Bytes{0x00}, 1);
    d->pos = 1;
    EXPECT_EQ(d->typekey('R'), 1);
    EXPECT_EQ(e.file, Bytes{0x01});
    EXPECT_EQ(d->typekey('\t'), -1);
}

TEST_F(Flags, ConfTexts) {
    EXPECT_EQ(d->getconf(), "R,,X`-``1");
    d->setconf("R,,X`-`|`0");
    EXPECT_EQ(d->getconf(), "R,,X`-`|`0");
    EXPECT_EQ(d->order, 0);
    EXPECT_EQ(d->separator, "|");
    BitFlags empty(&e);
    EXPECT_EQ(empty.getconf(), "`-``1");
    struct Bad {
        const char* text;
    } bad[] = {{"R,X"}, {"`-``1"}, {"a,b,c,d,e,f,g,h,i`-``1"}, {"R`-"}, {"R`-x`1"},
               {"R`"}, {"R`-`|"}, {""}};
    for (Bad b : bad) {
        EXPECT_EQ(d->setconf(b.text), -1) << b.text;
        EXPECT_EQ(d->getconf(), "R,,X`-`|`0") << b.text;
    }
    // Eight parts fit one byte; the number after the last backquote is read
    // as a number.
    EXPECT_EQ(d->setconf("a,b,c,d,e,f,g,h`*`, `1"), 8);
    EXPECT_EQ(d->width, 8 + 2 * 7);
    EXPECT_EQ(formatbytes(d, {0x81}), "h, *, *, *, *, *, *, a");
    std::string huge(300, 'L');
    EXPECT_EQ(d->setconf((huge + "`-``1").c_str()), -1);
}

TEST_F(Flags, SizesDropLabelsBeyondTheBits) {
    EXPECT_EQ(d->setbytes(-1), 1);
    EXPECT_EQ(d->setbytes(2), 2);
    EXPECT_EQ(d->setconf("a,,,,,,,,,b`-``1"), 10);
    EXPECT_EQ(d->width, 2);
    EXPECT_EQ(formatbytes(d, {0x00, 0x02}), "b-");
    EXPECT_EQ(d->setbytes(1), 1);
    EXPECT_EQ(d->nbits, 8);
    EXPECT_EQ(d->count, 1);
    EXPECT_EQ(d->width, 1);
    EXPECT_EQ(d->getconf(), "a,,,,,,,`-``1");
    for (int bad : {0, 9, -2}) EXPECT_EQ(d->setbytes(bad), -1) << bad;
    EXPECT_EQ(d->setbytes(8), 8);
    EXPECT_EQ(d->setconf("a,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,z`-``1"), 64);
    EXPECT_EQ(formatbytes(d, lebytes(static_cast<unsigned __int128>(1) << 63 | 1, 8)), "za");
}

}  // namespace

namespace {

TEST(BitFlagsChain, ASmallerSizeThroughTheChainDropsLabels) {
    FakeEditor e;
    auto* d = new BitFlags(&e);
    e.addcolumn(d);
    d->setbytes(2);
    ASSERT_EQ(d->setconf("R,,X,,,,,,,W`.`|`1"), 10);
    // The chain hands the datatype one byte: bits 8 and 9 have no place.
    d->pushfilter(findfilter("Skip", 4)(4, 1, "1#1", d));
    EXPECT_GT(d->recompute(), 0);
    EXPECT_EQ(d->screenbytes(), 1);
    EXPECT_EQ(d->getconf(), "R,,X,,,,,`.`|`1");
    BitFlags other(&e);
    EXPECT_EQ(other.setconf(d->getconf().c_str()), 8);
}

}  // namespace

namespace {

TEST(BitFlagsChain, MoreThanEightBytesThroughTheChainAreRefused) {
    FakeEditor e;
    BitFlags d(&e);
    d.pushfilter(findfilter("Skip", 4)(18, 9, "1#1", &d));
    EXPECT_EQ(d.recompute(), -1);
}

}  // namespace
