// Every further datatype and filter written to a datatype description and
// read back: the same description, the same type and the same item texts.
#include <gtest/gtest.h>

#include <functional>

#include "datatypes/ascii.h"
#include "filters/bit_contain.h"
#include "datatypes/bit_flags.h"
#include "datatypes/datatype_file.h"
#include "datatypes/digit.h"
#include "datatypes/ebcdic.h"
#include "datatypes/floating.h"
#include "datatypes/signed.h"
#include "datatypes/time_stamp.h"
#include "datatypes/unicode.h"
#include "filters/bitfield_procedures.h"
#include "datatypes/registry.h"
#include "filters/bitfield.h"
#include "filters/duplicate.h"
#include "filters/size_filter_procedures.h"
#include "filters/skip.h"
#include "filters/xor.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

struct Case {
    const char* name;
    // Builds the column in e (as its only column).
    std::function<void(FakeEditor& e)> build;
};

Ascii* asciicolumn(FakeEditor& e, int bytes) {
    auto* a = new Ascii(&e);
    a->mode = 'a';
    a->setbytes(bytes);
    e.addcolumn(a);
    a->pos = 0;
    return a;
}

const Case cases[] = {
    {"Signed", [](FakeEditor& e) {
         auto* s = new Signed(&e);
         e.addcolumn(s);
         s->setbytes(2);
         s->setbase(16);
     }},
    {"Float double", [](FakeEditor& e) { e.addcolumn(new Float(&e))->setbytes(8); }},
    {"Float 12", [](FakeEditor& e) { e.addcolumn(new Float(&e))->setbytes(12); }},
    {"TimeLocal 4", [](FakeEditor& e) { e.addcolumn(new Time_t<LocalClock>(&e))->setbytes(4); }},
    {"Time_t", [](FakeEditor& e) { e.addcolumn(new Time_t<UtcClock>(&e)); }},
    {"BitFlags", [](FakeEditor& e) {
         auto* b = new BitFlags(&e);
         e.addcolumn(b);
         b->setbytes(2);
         b->setconf("R,,X,,,,,,,W`.`|`0");
     }},
    {"ebcdic2ascii", [](FakeEditor& e) {
         auto* d = new ebcdicascii(&e);
         d->setconf("_a");
         e.addcolumn(d)->setbytes(3);
     }},
    {"ascii2ebcdic", [](FakeEditor& e) { e.addcolumn(new asciiebcdic(&e)); }},
    {"UTF-8", [](FakeEditor& e) { e.addcolumn(new Unicode(&e, UnicodeEncoding::utf8)); }},
    {"UTF-16BE of 6 bytes, noprint _", [](FakeEditor& e) {
         auto* u = new Unicode(&e, UnicodeEncoding::utf16be);
         u->setconf("_");
         e.addcolumn(u)->setbytes(6);
     }},
    {"UTF-16LE behind Xor", [](FakeEditor& e) {
         ScreenPart* u = e.addcolumn(new Unicode(&e, UnicodeEncoding::utf16le));
         ASSERT_GT(u->addfilter(new Xor(16, {0x20, 0x00})), 0);
     }},
    {"Duplicate", [](FakeEditor& e) { asciicolumn(e, 4)->addfilter(new Duplicate(4, 2)); }},
    {"Skip", [](FakeEditor& e) { asciicolumn(e, 4)->addfilter(new Skip(4, 2, 1)); }},
    {"Xor", [](FakeEditor& e) { asciicolumn(e, 6)->addfilter(new Xor(6, {0x5A, 0x00, 0xA5})); }},
    {"Xor under Reverse", [](FakeEditor& e) {
         ScreenPart* d = e.addcolumn(new Digit(&e, 16, 4));
         ASSERT_GT(d->addfilter(new Xor(4, {0xFF})), 0);
         ASSERT_GT(d->addfilter(findfilter("Reverse", 7)(4, 4, "1", d)), 0);
     }},
    {"Backward around Skip", [](FakeEditor& e) {
         asciicolumn(e, 6)->addfilter(new Skip(6, 2, 1));
         ASSERT_EQ(backwardapply(&e), 0);
     }},
    {"Backward around Duplicate", [](FakeEditor& e) {
         asciicolumn(e, 2)->addfilter(new Duplicate(2, 2));
         ASSERT_EQ(backwardapply(&e), 0);
     }},
    {"Translate", [](FakeEditor& e) {
         Ascii* a = asciicolumn(e, 1);
         Filter* t = findfilter("Translate", 9)(1, 1, "3F:02000000:4F4E45:01,54574F:0203,", a);
         ASSERT_GT(a->addfilter(t), 0);
         a->setbytes(3);
     }},
    {"BitContain", [](FakeEditor& e) {
         e.addcolumn(new Digit(&e, 16, 1))->pos = 0;
         ASSERT_EQ(bitfieldapply(&e), 0);
         auto* c = static_cast<BitContain*>(e.activecolumn());
         c->insert(new Digit(&e, 10, 1), -1);
         c->bitfield()->setbits(0, 3);
         c->bitfield()->setbits(1, 5);
         c->recompute();
     }},
};

TEST(FurtherDatatypeFiles, EveryKindReadsBackTheSame) {
    Bytes sample(64);
    for (int i = 0; i < 64; ++i) sample[i] = static_cast<unsigned char>(i * 37 + 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEditor e;
        c.build(e);
        if (HasFatalFailure()) return;
        ScreenPart* d = e.activecolumn();
        std::string text = writedatatype(d, 2);
        const char* cur = text.data();
        char error[80] = "";
        FakeEditor other;
        std::unique_ptr<ScreenPart> back(readdatatype(&other, cur, text.data() + text.size(), error));
        ASSERT_TRUE(back) << text << ": " << error;
        EXPECT_EQ(writedatatype(back.get(), 2), text);
        EXPECT_TRUE(back->sametype(d)) << text;
        EXPECT_EQ(back->width, d->width);
        EXPECT_EQ(back->getconf(), d->getconf());
        for (int off = 0; off + d->filebytes <= 64; off += d->filebytes)
            EXPECT_EQ(itemtext(back.get(), sample.data() + off), itemtext(d, sample.data() + off))
                << text << " at " << off;
    }
}

}  // namespace
