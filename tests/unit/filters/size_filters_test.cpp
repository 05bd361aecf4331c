// Duplicate, Skip and Backward over real items, and their procedures.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "datatypes/digit.h"
#include "datatypes/registry.h"
#include "filters/backward.h"
#include "filters/duplicate.h"
#include "filters/filter_chain.h"
#include "filters/size_filter_procedures.h"
#include "filters/skip.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

// A 4-byte Ascii column over the file 'abcdefghijkl'.
struct Letters : ::testing::Test {
    FakeEditor e;
    Ascii* a = nullptr;
    void SetUp() override {
        a = new Ascii(&e);
        a->setbytes(4);
        e.addcolumn(a);
    }
    // The text of every whole item of the file, blank-separated.
    std::string shown() {
        e.setfile("abcdefghijkl", 12);
        std::string out(200, 0);
        out.resize(static_cast<std::size_t>(a->formatitems(e.file.data(), out.data(), 12)));
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
};

TEST_F(Letters, SkipDropsBytesAfterEachGroup) {
    EXPECT_EQ(shown(), "abcd efgh ijkl");
    ASSERT_GT(a->addfilter(new Skip(4, 2, 1)), 0);
    EXPECT_EQ(a->filebytes, 6);
    EXPECT_EQ(a->screenbytes(), 4);
    EXPECT_EQ(shown(), "abde ghjk");
    EXPECT_STREQ(a->labeltext, "Ascii 6 2#1");
}

TEST_F(Letters, DuplicateShowsEachStretchTwice) {
    ASSERT_GT(a->addfilter(new Duplicate(4, 2)), 0);
    EXPECT_EQ(a->filebytes, 2);
    EXPECT_EQ(shown(), "abab cdcd efef ghgh ijij klkl");
}

TEST_F(Letters, TypingIntoTheSecondCopyReachesTheFile) {
    a->addfilter(new Duplicate(4, 2));
    e.setfile("abcdefghijkl", 12);
    e.cursoroffset = 2;
    a->pos = 3;  // second copy, second byte
    EXPECT_EQ(a->typekey('Z'), 1);
    EXPECT_EQ(std::string(e.file.begin(), e.file.end()), "abcZefghijkl");
    EXPECT_EQ(itemtext(a, e.file.data() + 2), "cZcZ");
    a->pos = 0;  // the first copy still works
    EXPECT_EQ(a->typekey('Y'), 1);
    EXPECT_EQ(std::string(e.file.begin(), e.file.end()), "abYZefghijkl");
}

TEST(Duplicate, WriteTakesTheFirstCopyThatDiffers) {
    Duplicate d(6, 3);
    unsigned char file[2] = {'a', 'b'};
    struct Case {
        const char* copies;
        const char* result;
    } cases[] = {{"ababab", "ab"}, {"xbabab", "xb"}, {"abxbab", "xb"},
                 {"ababxy", "xy"}, {"pqrsxy", "pq"}};
    for (Case c : cases) {
        unsigned char inout[2] = {file[0], file[1]};
        EXPECT_EQ(d.writefixed(reinterpret_cast<const unsigned char*>(c.copies), inout), 2);
        EXPECT_EQ(std::string(inout, inout + 2), c.result) << c.copies;
    }
}

TEST(Duplicate, SizesAndMappings) {
    Duplicate d(8, 2);
    EXPECT_FALSE(d.isfailed());
    EXPECT_EQ(d.filebytes, 4);
    EXPECT_EQ(d.label, "dup 2");
    EXPECT_EQ(d.conf(), "2");
    EXPECT_EQ(d.setscreenbytes(7), -1);
    EXPECT_EQ(d.setscreenbytes(1), -1);
    EXPECT_EQ(d.setscreenbytes(6), 3);
    EXPECT_EQ(d.setfilebytes(5), 10);
    EXPECT_EQ(d.screentofile(7), 2);
    EXPECT_EQ(d.filetoscreen(3), 3);
    for (auto [sb, times] : {std::pair{4, 3}, {2, 3}, {4, 0}, {4, -2}})
        EXPECT_TRUE(Duplicate(sb, times).isfailed()) << sb << " " << times;
}

TEST(Skip, SizesAndMappings) {
    Skip s(6, 2, 1);
    EXPECT_EQ(s.filebytes, 9);
    EXPECT_EQ(s.conf(), "2#1");
    EXPECT_EQ(s.setscreenbytes(5), -1);
    EXPECT_EQ(s.setscreenbytes(4), 6);
    EXPECT_EQ(s.setfilebytes(7), -1);
    EXPECT_EQ(s.setfilebytes(12), 8);
    // Datatype-side bytes 0..7 sit at file bytes 0 1 3 4 6 7 9 10.
    int files[] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.screentofile(i), files[i]);
        EXPECT_EQ(s.filetoscreen(files[i]), i);
    }
    EXPECT_EQ(s.filetoscreen(2), 2);  // a skipped byte maps to the next kept one
    for (auto [sb, after, skip] : {std::tuple{6, 4, 1}, {6, 0, 1}, {6, 2, -1}, {1, 2, 0}})
        EXPECT_TRUE(Skip(sb, after, skip).isfailed()) << sb << " " << after << " " << skip;
    unsigned char file[9] = {'a', 'b', '1', 'c', 'd', '2', 'e', 'f', '3'};
    Skip six(6, 2, 1);
    six.writefixed(reinterpret_cast<const unsigned char*>("ABCDEF"), file);
    EXPECT_EQ(std::string(file, file + 9), "AB1CD2EF3");
}

TEST(Backward, AroundDuplicateTakesFourFileBytesAndWritesBothCopies) {
    FakeEditor e;
    e.setfile(Bytes{'a', 'b', 'a', 'b', 'c', 'd', 'c', 'd'}, 8);
    Ascii* a = new Ascii(&e);
    a->setbytes(2);
    e.addcolumn(a);
    a->addfilter(new Duplicate(2, 2));
    a->pos = 0;
    EXPECT_EQ(backwardapply(&e), 0);
    EXPECT_EQ(e.lastmessage(), "Filter backwarded");
    ASSERT_EQ(a->filters.size(), 1u);
    EXPECT_EQ(a->filters[0]->label, "Backward(dup 2)");
    EXPECT_EQ(a->filebytes, 4);
    EXPECT_EQ(a->screenbytes(), 2);
    EXPECT_EQ(itemtext(a, e.file.data()), "ab");
    a->pos = 1;
    EXPECT_EQ(a->typekey('Q'), 1);
    EXPECT_EQ(std::string(e.file.begin(), e.file.end()), "aQaQcdcd");
}

TEST(Backward, AroundSkipSwapsTheSizesAndReadsSkippedBytesAsZero) {
    FakeEditor e;
    Ascii* a = new Ascii(&e);
    a->mode = 'a';
    a->noprint = '_';
    a->setbytes(6);
    e.addcolumn(a);
    a->addfilter(new Skip(6, 2, 1));
    EXPECT_EQ(backwardapply(&e), 0);
    EXPECT_EQ(a->filebytes, 4);
    EXPECT_EQ(a->screenbytes(), 6);
    EXPECT_EQ(a->filters[0]->conf(), "Skip:2#1");
    e.setfile("abcdefgh", 8);
    EXPECT_EQ(itemtext(a, e.file.data()), "ab_cd_");
    e.cursoroffset = 4;
    a->pos = 3;
    EXPECT_EQ(a->typekey('X'), 1);
    EXPECT_EQ(std::string(e.file.begin(), e.file.end()), "abcdefXh");
}

TEST(Backward, RegistryConstructorAndFailures) {
    FilterConstructor make = findfilter("Backward", 8);
    ASSERT_TRUE(make);
    std::unique_ptr<Filter> b(make(4, 6, "Skip:2#1", nullptr));
    ASSERT_FALSE(b->isfailed());
    EXPECT_EQ(b->filebytes, 4);
    EXPECT_EQ(b->screenbytes, 6);
    EXPECT_EQ(b->label, "Backward(2#1)");
    std::unique_ptr<Filter> c(b->clone());
    EXPECT_TRUE(c->equals(b.get()));
    EXPECT_EQ(c->conf(), "Skip:2#1");
    for (const char* bad : {"Skip", "Nothing:1", "Skip:0#1", ":", "", "Skip:",
                            "Backward:Backward:Skip:x"}) {
        std::unique_ptr<Filter> f(make(4, 6, bad, nullptr));
        EXPECT_TRUE(f->isfailed()) << bad;
    }
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "Backward:";
    std::unique_ptr<Filter> f(make(4, 6, (deep + "Skip:2#1").c_str(), nullptr));
    EXPECT_TRUE(f->isfailed());
    // Two levels turn the filter round twice.
    std::unique_ptr<Filter> twice(make(6, 4, "Backward:Skip:2#1", nullptr));
    ASSERT_FALSE(twice->isfailed());
    EXPECT_EQ(twice->filebytes, 6);
    EXPECT_EQ(twice->screenbytes, 4);
}

TEST(SizeFilterProcedures, DuplicateAndSkipRefusals) {
    FakeEditor e;
    Digit* d = new Digit(&e, 16, 4);
    e.addcolumn(d);
    d->pos = 0;
    EXPECT_EQ(duplicateapply(&e, nullptr), -1);
    EXPECT_EQ(e.lastmessage(), "Cancelled");
    EXPECT_EQ(duplicateapply(&e, "1"), -1);
    EXPECT_EQ(e.lastmessage(), "User Error: 1 smaller then 2");
    EXPECT_EQ(duplicateapply(&e, "3"), -1);
    EXPECT_EQ(e.lastmessage(), "User Error: 4 (sizeof Digit-Hex 4) not divisible by 3");
    EXPECT_EQ(duplicateapply(&e, "2"), 0);
    EXPECT_EQ(d->filebytes, 2);
    EXPECT_EQ(addskipapply(&e, "3", "1"), 1);
    EXPECT_EQ(e.lastmessage(), "Can't add filter");
    EXPECT_EQ(addskipapply(&e, "2", "2"), 0);
    EXPECT_EQ(d->filebytes, 4);
    EXPECT_STREQ(d->labeltext, "Digit-Hex 4 dup 2 2#2");
    Ascii* plain = new Ascii(&e);
    e.addcolumn(plain);
    EXPECT_EQ(backwardapply(&e), -1);
    EXPECT_EQ(e.lastmessage(), "No filter to backward present");
}

}  // namespace
