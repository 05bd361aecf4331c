// Translate: longest prefix, default text, label writing, the conf text and
// the selectlabels and dialog steps.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/registry.h"
#include "filters/translate.h"
#include "filters/translate_procedures.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

std::unique_ptr<Translate> fromconf(const char* conf, int fb = 1, int sb = 1) {
    Filter* f = findfilter("Translate", 9)(fb, sb, conf, nullptr);
    return std::unique_ptr<Translate>(static_cast<Translate*>(f));
}

// An Ascii column over 2-byte items translated by conf.
struct Labels : ::testing::Test {
    FakeEditor e;
    Ascii* a = nullptr;
    Translate* t = nullptr;
    void make(const char* conf, std::vector<unsigned char> file) {
        a = new Ascii(&e);
        e.addcolumn(a);
        auto f = fromconf(conf);
        ASSERT_FALSE(f->isfailed());
        t = f.get();
        ASSERT_GT(a->addfilter(f.release()), 0);
        a->setbytes(t->screenbytes);
        a->recompute();
        e.setfile(file, 8);
    }
    std::string item(int k) { return itemtext(a, e.file.data() + k * a->filebytes); }
    std::string file() { return std::string(e.file.begin(), e.file.end()); }
};

TEST_F(Labels, LongestPrefixWinsAndOthersShowTheDefault) {
    // 01 -> "A", 01 02 -> "B", default "?"
    make("3F:02000000:41:01,42:0102,", {1, 2, 1, 3, 5, 6, 0, 0});
    EXPECT_EQ(a->filebytes, 2);
    EXPECT_EQ(item(0), "B");
    EXPECT_EQ(item(1), "A");
    EXPECT_EQ(item(2), "?");
}

TEST_F(Labels, DefaultIsPaddedWithBlanks) {
    make("3F:02000000:4F4E45:01,54574F:02,", {1, 9});
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(item(0), "ONE");
    EXPECT_EQ(item(1), "?  ");
}

TEST_F(Labels, TypingALabelWritesItsValue) {
    make("3F:02000000:41:0102,42:0304,", {1, 2, 0, 0});
    a->pos = 0;
    EXPECT_EQ(a->typekey('B'), 1);
    EXPECT_EQ(file(), std::string("\x03\x04\x00\x00", 4));
    // A text that starts with no label leaves the item as it is.
    e.cursoroffset = 0;
    a->pos = 0;
    EXPECT_EQ(a->typekey('Z'), 1);
    EXPECT_EQ(file(), std::string("\x03\x04\x00\x00", 4));
}

TEST_F(Labels, TwoValuesWithOneLabel) {
    // 01 -> "A" and 02 -> "A": both show A, typing A writes the later one.
    make("3F:02000000:41:01,41:02,", {1, 2, 0});
    EXPECT_EQ(t->npairs, 2u);
    EXPECT_EQ(item(0), "A");
    EXPECT_EQ(item(1), "A");
    EXPECT_EQ(item(2), "?");
    e.cursoroffset = 2;
    a->pos = 0;
    EXPECT_EQ(a->typekey('A'), 1);
    EXPECT_EQ(e.file[2], 0x02);
}

TEST(Translate, ConfTexts) {
    auto t = fromconf("3F:02000000:41:01,42:02,");
    ASSERT_FALSE(t->isfailed());
    EXPECT_EQ(t->conf(), "3F:02000000:41:01,42:02,");
    EXPECT_EQ(t->minlabel, 1);
    EXPECT_EQ(t->minvalue, 1);
    std::unique_ptr<Filter> copy(t->clone());
    EXPECT_TRUE(copy->equals(t.get()));
    // The last announced pair may end without a comma; pairs in any order;
    // inserting the same pair twice changes nothing.
    auto u = fromconf("3F:03000000:42:02,41:01,41:01");
    EXPECT_EQ(u->npairs, 2u);
    EXPECT_FALSE(u->equals(t.get()));  // listed in another order
    EXPECT_EQ(*u->bylabel.find("A"), "\x01");
    // Same-label pairs come back in the order that makes the same tables.
    auto v = fromconf("3F:02000000:41:01,41:02,");
    auto w = fromconf(v->conf().c_str());
    EXPECT_EQ(*w->bylabel.find("A"), "\x02");
    EXPECT_EQ(*w->bybytes.find("\x01"), "A");
    EXPECT_TRUE(w->equals(v.get()));
}

TEST(Translate, ShortPairListWarnsAndKeepsWhatItHas) {
    testing::internal::CaptureStderr();
    auto t = fromconf("3F:03000000:41:01,42:02,");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(t->isfailed());
    EXPECT_EQ(t->npairs, 2u);
    EXPECT_EQ(err, "Translate::setconvstr found only 2 labels, not 3\n");
}

TEST(Translate, MalformedConfTexts) {
    for (const char* bad : {"", "3F", "3F:02000000", "3F:0200000000:41:01,", "3G:00000000:",
                            "3:00000000:", "3F:0x000000:"})
        EXPECT_TRUE(fromconf(bad)->isfailed()) << bad;
    // A damaged pair ends the list: the warning, no failure.
    testing::internal::CaptureStderr();
    for (const char* shortlist : {"3F:02000000:4:01,42:02,", "3F:02000000:41", "3F:FFFFFFFF:"})
        EXPECT_FALSE(fromconf(shortlist)->isfailed()) << shortlist;
    testing::internal::GetCapturedStderr();
    // An empty default and an empty count are fine.
    auto t = fromconf("::");
    EXPECT_FALSE(t->isfailed());
    EXPECT_EQ(t->npairs, 0u);
}

TEST(Translate, HashTableIsIndependentOfBuckets) {
    ByteStringTable table;
    for (int i = 0; i < 2000; ++i) table.set(std::to_string(i), std::to_string(i * 7));
    table.set("5", "changed");
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(*table.find(std::to_string(i)), i == 5 ? "changed" : std::to_string(i * 7));
    EXPECT_EQ(table.find("x"), nullptr);
    // CRC-16/CCITT-FALSE check value.
    EXPECT_EQ(crc16ccitt(reinterpret_cast<const unsigned char*>("123456789"), 9), 0x29B1);
}

TEST_F(Labels, SelectLabelsWritesTheChosenValueAtTheCursor) {
    make("3F:02000000:4F4E45:01,54574F:02,", {0, 0, 0, 0});
    std::vector<LabelLine> lines;
    ASSERT_EQ(selectlabelsstart(&e, lines), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, "ONE");
    EXPECT_EQ(lines[1].line, "TWO");
    e.cursoroffset = 1;
    EXPECT_EQ(selectlabelapply(&e, lines, 1), 0);
    EXPECT_EQ(e.file, (std::vector<unsigned char>{0, 2, 0, 0}));
    EXPECT_EQ(selectlabelapply(&e, lines, 2), -1);
    EXPECT_EQ(e.lastmessage(), "selectlabel: System Error 2");
    FakeEditor other;
    other.addcolumn(new Digit(&other, 16, 1));
    EXPECT_EQ(selectlabelsstart(&other, lines), -1);
    EXPECT_EQ(other.lastmessage(), "Can't find translate filter");
}

TEST(TranslateDialog, NewTranslationAsAColumnAndChangedLater) {
    FakeEditor e;
    e.setfile(std::vector<unsigned char>{1, 2, 3, 0}, 4);
    Ascii* d = new Ascii(&e);
    e.addcolumn(d);
    std::vector<Assignment> pairs = {{"\x01", "one", "01->one"}, {"\x02", "two", "02->two"}};
    Translate* t = buildtranslate(&e, pairs, "-");
    ASSERT_TRUE(t);
    ASSERT_EQ(addtranslation(&e, labeldatatype(d), t, false), 0);
    ASSERT_EQ(e.parts.size(), 2u);
    ScreenPart* column = e.parts[1].get();
    EXPECT_EQ(column->filebytes, 1);
    EXPECT_EQ(column->width, 3);
    EXPECT_EQ(itemtext(column, e.file.data() + 1), "two");
    EXPECT_EQ(itemtext(column, e.file.data() + 2), "-  ");
    // Change: the same column with a new list in place of the old filter.
    pairs.push_back({"\x03", "three", "03->three"});
    Translate* changed = buildtranslate(&e, pairs, "?");
    EXPECT_EQ(e.activepart, 1);  // the new column became the active one
    e.activepart = 0;
    EXPECT_EQ(translatetochange(&e), nullptr);  // the Ascii column has none
    EXPECT_EQ(e.lastmessage(), "Create new translate with starttranslate");
    e.activepart = 1;
    EXPECT_EQ(translatetochange(&e), column->filters[0].get());
    ASSERT_EQ(changetranslation(&e, column, labeldatatype(column), changed), 0);
    column = e.parts[1].get();
    ASSERT_EQ(column->filters.size(), 1u);
    EXPECT_EQ(column->width, 5);
    EXPECT_EQ(itemtext(column, e.file.data() + 2), "three");
    EXPECT_EQ(itemtext(column, e.file.data() + 3), "?    ");
}

}  // namespace

namespace {

TEST(TranslateDialog, AssignmentsThroughTheValueAndLabelDatatypes) {
    FakeEditor e;
    Digit f(&e, 16, 1);
    Ascii t(&e);
    t.setbytes(4);
    Assignment a;
    ASSERT_TRUE(makeassignment(&f, &t, "01 0a", "DONE", a));
    EXPECT_EQ(a.value, std::string("\x01\x0a", 2));
    EXPECT_EQ(a.label, "DONE");
    EXPECT_EQ(a.line, "01 0a->DONE");
    // A label longer than the label items is taken whole, not cut at the
    // blank between two items, and shown back whole.
    ASSERT_TRUE(makeassignment(&f, &t, "03", "RESTART", a));
    EXPECT_EQ(a.label, "RESTART");
    EXPECT_EQ(shownlabel(&t, a.label, 255), "RESTART");
    EXPECT_FALSE(makeassignment(&f, &t, "", "X", a));
    EXPECT_FALSE(makeassignment(&f, &t, "#", "X", a));
    auto tr = fromconf("3F:02000000:4F4E:0102,54:03,", 2, 2);
    std::vector<Assignment> list = assignmentsof(tr.get(), &f, &t);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].line, "01 02->ON  ");
    EXPECT_EQ(list[1].line, "03->T   ");
    Translate* back = buildtranslate(&e, list, "?");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->conf(), tr->conf());
    delete back;
}

}  // namespace
