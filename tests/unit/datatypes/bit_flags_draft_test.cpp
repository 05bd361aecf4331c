// The BitFlags dialog's working state: nothing changes before ok.
#include <gtest/gtest.h>

#include "datatypes/bit_flags_draft.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

TEST(BitFlagsDraft, EditsACopyAndAppliesOnOk) {
    FakeEditor e;
    auto* d = new BitFlags(&e);
    e.addcolumn(d);
    // The labels run from bit 0 up, split by commas. Backquotes then set off the text for a clear
    // bit, the separator and the order. Bit 1 has an empty label here.
    d->setconf("R,,X`-``1");
    BitFlagsDraft draft(d);
    EXPECT_EQ(draft.lines, (std::vector<std::string>{"0: R", "2: X"}));
    std::string bit, label;
    // The argument is a row of the list and not a bit number: bit 1 has no row, so row 1 holds bit
    // 2.
    ASSERT_EQ(draft.chooseline(&e, 1, bit, label), 0);
    EXPECT_EQ(bit, "2");
    EXPECT_EQ(label, "X");
    // One byte has bits 0 to 7, so 8 is the first number refused.
    EXPECT_EQ(draft.add(&e, "8", "Q"), -1);
    EXPECT_EQ(e.lastmessage(), "8 outside range");
    EXPECT_EQ(draft.add(&e, "2", "W"), 0);  // rewrites the line
    EXPECT_EQ(draft.add(&e, "5", "Z"), 0);  // a new line, selected
    EXPECT_EQ(draft.lines, (std::vector<std::string>{"0: R", "2: W", "5: Z"}));
    EXPECT_EQ(draft.selected, 2);
    // del works on the selected row, which add had moved to the new line; row 0 is the one for R.
    draft.selected = 0;
    EXPECT_EQ(draft.del(&e), 0);
    draft.separator = "|";
    EXPECT_EQ(d->getconf(), "R,,X`-``1");  // untouched so far
    EXPECT_EQ(draft.ok(&e, 1, false), 0);
    // The deleted label leaves an empty slot, so W and Z keep their bits 2 and 5.
    EXPECT_EQ(d->getconf(), ",,W,,,Z`-`|`1");
    // 0x24 has bits 5 and 2 set, and the highest bit is shown first.
    EXPECT_EQ(formatbytes(d, {0x24}), "Z|W");
}

TEST(BitFlagsDraft, SmallerSizeDropsLabelsAndEmptyListStays) {
    FakeEditor e;
    auto* d = new BitFlags(&e);
    e.addcolumn(d);
    // The size has to be set before the text: label b belongs to bit 9, and one byte holds no more
    // than eight labels.
    d->setbytes(2);
    d->setconf("a,,,,,,,,,b`-``1");
    BitFlagsDraft draft(d);
    draft.takebytes("1");
    EXPECT_EQ(draft.lines, (std::vector<std::string>{"0: a"}));
    draft.selected = 0;
    draft.del(&e);
    // A result of 1 means that nothing was applied: the datatype still has both labels and its two
    // bytes, although the draft has already dropped to one.
    EXPECT_EQ(draft.ok(&e, 1, false), 1);
    EXPECT_EQ(e.lastmessage(), "No bit flags specified");
    EXPECT_EQ(d->getconf(), "a,,,,,,,,,b`-``1");
    draft.add(&e, "3", "c");
    EXPECT_EQ(draft.ok(&e, 1, false), 0);
    EXPECT_EQ(d->screenbytes(), 1);
    EXPECT_EQ(d->getconf(), ",,,c,,,,`-``1");  // the old 10 slots, cut to 8
    // add left its line selected, so the first del removes it. The list is then empty and the
    // selection is -1, which the second del refuses.
    EXPECT_EQ(draft.del(&e), 0);
    EXPECT_EQ(draft.del(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Can't del position -1");
}

// Labels and separators that the conf text could not read back, and empty
// labels, are refused; the working state stays as it was.
TEST(BitFlagsDraft, RefusesWhatTheConfTextCannotHold) {
    FakeEditor e;
    auto* d = new BitFlags(&e);
    e.addcolumn(d);
    BitFlagsDraft draft(d);
    struct { const char* label; const char* message; } const refused[] = {
        {"R,W", "A label can't hold , or `"},
        {"R`W", "A label can't hold , or `"},
        {"", "No label given"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(draft.add(&e, "0", r.label), -1);
        EXPECT_EQ(e.lastmessage(), r.message);
        EXPECT_TRUE(draft.lines.empty());
    }
    ASSERT_EQ(draft.add(&e, "0", "R"), 0);
    // The separator is a plain field of the draft, so it is checked in ok and not when it is set.
    // A backquote in it would split the conf text at the wrong place.
    draft.separator = "|`";
    EXPECT_EQ(draft.ok(&e, 1, false), 1);
    EXPECT_EQ(e.lastmessage(), "The separator can't hold `");
    EXPECT_EQ(d->getconf(), "`-``1");  // untouched
    draft.separator = "|";
    // The refused ok kept the draft usable: replacing the separator is enough, and label R need
    // not be added again.
    EXPECT_EQ(draft.ok(&e, 1, false), 0);
    EXPECT_EQ(d->getconf(), "R`-`|`1");
}

}  // namespace
