// The filter chain and Reverse: reordering, size propagation, adding and
// removing filters, the byte-order toggle and the two filter procedures.
#include <gtest/gtest.h>

#include <algorithm>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"
#include "filters/filter_chain.h"
#include "filters/reverse.h"

namespace {

// A test filter whose file side holds every datatype-side byte twice, so that
// it doubles an item's file size; it refuses datatype-side sizes above limit.
class Doubler : public Filter {
  public:
    explicit Doubler(int screen, int limit = 1 << 20) : Filter("Doubler", 2 * screen, screen), limit(limit) {
        label = "dbl";
    }
    int limit;
    int setfilebytes(int n) override { return n % 2 ? -1 : setscreenbytes(n / 2) < 0 ? -1 : screenbytes; }
    int setscreenbytes(int n) override {
        if (n > limit) return -1;
        screenbytes = n;
        filebytes = 2 * n;
        return filebytes;
    }
    Filter* clone() const override { return new Doubler(*this); }
    int readfixed(const unsigned char* in, unsigned char* out) override {
        for (int i = 0; i < screenbytes; ++i) out[i] = in[2 * i];
        return screenbytes;
    }
    int writefixed(const unsigned char* in, unsigned char* inout) override {
        for (int i = 0; i < screenbytes; ++i) inout[2 * i] = inout[2 * i + 1] = in[i];
        return filebytes;
    }
};

std::string reorder(std::string s, int unit) {
    Reverse r(static_cast<int>(s.size()), unit);
    std::string out(s.size(), '?');
    r.readfixed(reinterpret_cast<const unsigned char*>(s.data()),
                reinterpret_cast<unsigned char*>(out.data()));
    // Writing is the same permutation, also in place.
    std::string back = out;
    r.writefixed(reinterpret_cast<const unsigned char*>(back.data()),
                 reinterpret_cast<unsigned char*>(back.data()));
    EXPECT_EQ(back, s) << "unit " << unit;
    return out;
}

TEST(Reverse, ReordersUnits) {
    EXPECT_EQ(reorder("abcdef", 1), "fedcba");
    EXPECT_EQ(reorder("abcdef", 2), "efcdab");
    EXPECT_EQ(reorder("abcdef", 3), "defabc");
    EXPECT_EQ(reorder("abcdef", 6), "abcdef");
    EXPECT_EQ(reorder("abcde", 1), "edcba");
    EXPECT_EQ(reorder("ab", 1), "ba");
    EXPECT_EQ(reorder("a", 1), "a");
}

// For every item size and unit: the reorder is a permutation exactly when
// reorderfits says so, and the index mapping finds every byte.
TEST(Reverse, FitsAndIndexMappingForEverySize) {
    for (int n = 1; n <= 24; ++n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i);
        for (int u = 1; u <= n; ++u) {
            SCOPED_TRACE(std::to_string(n) + " bytes, unit " + std::to_string(u));
            std::string out(s.size(), '?');
            bool fits = reorderfits(n, u);
            // The reorder loop itself, run on a copy, to see what it would do.
            std::string raw = s;
            int h = n / 2, lo = 0, hi = n - u, k = u;
            for (;;) {
                std::string aside = raw.substr(lo, u);
                raw.replace(lo, u, raw.substr(hi, u));
                raw.replace(hi, u, aside);
                if (k >= h) break;
                lo += u, hi -= u, k += u;
            }
            std::string sorted = raw;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted == s, fits);
            EXPECT_EQ(Reverse(n, u).isfailed() == 0, fits);
            if (!fits) continue;
            out = reorder(s, u);
            EXPECT_EQ(out, raw);
            Reverse r(n, u);
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(out[r.screentofile(i)], s[i]) << "byte " << i;
                EXPECT_EQ(r.filetoscreen(r.screentofile(i)), i);
            }
        }
    }
    // A size the unit no longer fits is refused.
    Reverse r(4, 2);
    EXPECT_EQ(r.setscreenbytes(3), -1);
    EXPECT_EQ(r.setscreenbytes(5), 5);  // two units around a middle byte
    EXPECT_EQ(r.setscreenbytes(6), 6);
}

TEST(Reverse, LabelConfCloneAndEquality) {
    Reverse r(4, 2);
    EXPECT_EQ(r.label, "r2");
    EXPECT_EQ(r.conf(), "2");
    EXPECT_EQ(r.isfailed(), 0);
    std::unique_ptr<Filter> c(r.clone());
    EXPECT_TRUE(c->equals(&r));
    EXPECT_EQ(c->owner, nullptr);
    Reverse other(4, 1), bigger(8, 2);
    EXPECT_FALSE(r.equals(&other));
    EXPECT_FALSE(r.equals(&bigger));
    EXPECT_NE(Reverse(4, 0).isfailed(), 0);
    std::unique_ptr<Filter> made(Reverse::make(6, 0, "3junk", nullptr));
    EXPECT_EQ(made->screenbytes, 6);
    EXPECT_EQ(static_cast<Reverse*>(made.get())->unit, 3);
}

TEST(FilterChain, DigitReadsBigEndianThroughReverse) {
    FakeEditor e;
    Digit d(&e, 16, 4);
    ASSERT_EQ(d.addfilter(new Reverse(4, 1)), 1);
    const unsigned char file[4] = {0x01, 0x02, 0x03, 0x04};
    char text[16] = {};
    d.formatitem(file, text);
    EXPECT_EQ(std::string(text, 8), "01020304");
    d.makelabel();
    EXPECT_STREQ(d.labeltext, "Digit-Hex 4 r1");
    d.label = "mine";
    d.labeltext[0] = 0;
    d.makelabel();
    EXPECT_STREQ(d.labeltext, "");  // a user label keeps the text as it is

    unsigned char back[4] = {0, 0, 0, 0};
    int n = 8;
    EXPECT_EQ(d.parseitem("0A0B0C0D", back, n), 8);
    EXPECT_EQ(std::vector<unsigned char>(back, back + 4),
              (std::vector<unsigned char>{0x0A, 0x0B, 0x0C, 0x0D}));
}

TEST(FilterChain, SizesPropagateAndRefusalsRestore) {
    FakeEditor e;
    Ascii a(&e);
    a.setbytes(3);
    ASSERT_EQ(a.addfilter(new Doubler(3)), 1);
    EXPECT_EQ(a.filebytes, 6);
    EXPECT_EQ(a.screenbytes(), 3);
    ASSERT_EQ(a.addfilter(new Reverse(3, 1)), 2);
    EXPECT_EQ(a.filebytes, 6);
    const unsigned char file[6] = {'a', 'a', 'b', 'b', 'c', 'c'};
    char text[4] = {};
    a.formatitem(file, text);
    EXPECT_EQ(std::string(text, 3), "cba");
    // Typing goes back through both filters.
    unsigned char item[6];
    std::memcpy(item, file, 6);
    int n = 3;
    a.parseitem("xyz", item, n);
    EXPECT_EQ(std::string(item, item + 6), "zzyyxx");

    EXPECT_EQ(a.setscreenbytes(4), 8);
    EXPECT_EQ(a.filebytes, 8);
    // A new filter brings its own size, which the chain takes over.
    EXPECT_EQ(a.addfilter(new Reverse(5, 5)), 3);
    EXPECT_EQ(a.filebytes, 10);
    EXPECT_EQ(a.removelastfilter("r5"), 0);
    EXPECT_EQ(a.filebytes, 10);
    // A filter the chain cannot take is destroyed and the sizes stay.
    EXPECT_EQ(a.addfilter(new Doubler(4, 2)), -1);
    EXPECT_EQ(a.endfilter(), 2);
    EXPECT_EQ(a.filebytes, 10);
    EXPECT_EQ(a.screenbytes(), 5);
}

TEST(FilterChain, RemoveLastFilter) {
    FakeEditor e;
    Digit d(&e, 10, 2);
    EXPECT_EQ(d.removelastfilter(), -1);
    d.addfilter(new Doubler(2));
    EXPECT_EQ(d.filebytes, 4);
    EXPECT_EQ(d.removelastfilter("r1"), -1);
    EXPECT_EQ(d.removelastfilter("dbl"), 0);
    EXPECT_EQ(d.filebytes, 2);
    EXPECT_TRUE(d.filters.empty());
}

TEST(FilterChain, ByteOrderToggle) {
    FakeEditor e;
    Digit d(&e, 10, 4);
    ASSERT_EQ(togglebyteorder(&d), 0);
    ASSERT_EQ(d.endfilter(), 1);
    EXPECT_EQ(d.filters[0]->label, "r1");
    ASSERT_EQ(togglebyteorder(&d), 0);
    EXPECT_EQ(d.endfilter(), 0);
}

TEST(FilterProcedures, ReorderUnitRefusals) {
    FakeEditor e;
    e.setfile(std::string(16, 'a'), 16);
    e.addcolumn(new Digit(&e, 16, 4));
    e.parts[0]->pos = 0;
    EXPECT_EQ(reorderunitapply(&e, 3), 1);
    EXPECT_EQ(e.lastmessage(), "4 (number of bytes per item) should be devisiable by it");
    EXPECT_EQ(reorderunitapply(&e, 5), 1);
    EXPECT_EQ(e.lastmessage(), "The unit should be between 1 and 4");
    EXPECT_EQ(reorderunitapply(&e, 0), 1);
    EXPECT_EQ(e.parts[0]->endfilter(), 0);
    EXPECT_EQ(reorderunitapply(&e, 2), 0);
    EXPECT_EQ(e.parts[0]->endfilter(), 1);
    EXPECT_STREQ(e.parts[0]->labeltext, "Digit-Hex 4 r2");
}

TEST(FilterProcedures, RmLastFilterMessages) {
    FakeEditor e;
    e.setfile(std::string(16, 'a'), 16);
    e.addcolumn(new Digit(&e, 16, 4));
    EXPECT_EQ(rmlastfilter(&e), -1);
    EXPECT_EQ(e.lastmessage(), "No filters set");
    reorderunitapply(&e, 1);
    EXPECT_EQ(rmlastfilter(&e), 0);
    EXPECT_EQ(e.parts[0]->endfilter(), 0);
    EXPECT_STREQ(e.parts[0]->labeltext, "Digit-Hex 4");
}

// The member's filter cannot go when the record's own filter refuses the
// size the member would take back.
TEST(FilterProcedures, RemovingAMemberFilterThatTheParentCannotFollow) {
    FakeEditor e;
    e.setfile(std::string(64, 'a'), 32);
    Contains* c = new Contains(&e);
    Ascii* a = new Ascii(&e);
    a->setbytes(2);
    c->insert(new Digit(&e, 10, 1), -1);
    c->insert(a, -1);
    ASSERT_EQ(a->addfilter(new Doubler(2)), 1);
    ASSERT_GT(c->recompute(), 0);
    EXPECT_EQ(c->filebytes, 5);
    // The record's own filter takes no item smaller than 5 bytes.
    ASSERT_EQ(c->addfilter(new Reverse(5, 5)), 1);
    e.addcolumn(c);
    EXPECT_EQ(c->filebytes, 5);
    c->cursormoved(4);  // on the text field
    c->pos = 4;
    ASSERT_EQ(c->activedatatype(), a);
    EXPECT_EQ(rmlastfilter(&e), -2);
    EXPECT_EQ(e.lastmessage(), "Can't remove filter. Try change bytes before removing.");
    EXPECT_EQ(a->endfilter(), 1);
    EXPECT_EQ(a->filebytes, 4);
    EXPECT_EQ(c->filebytes, 5);
}

}  // namespace
