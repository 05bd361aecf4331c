// Xor over real items: shown and typed through the key, the key's hex text,
// the procedure's refusals.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "datatypes/digit.h"
#include "filters/xor.h"
#include "harness/fake_editor.h"
#include "harness/item_helpers.h"

namespace {

TEST(XorKey, HexTextReadsOrIsRefused) {
    struct Case {
        const char* text;
        bool ok;
        Bytes key;
    } cases[] = {
        {"5a", true, {0x5A}},
        {"de ad BE ef", true, {0xDE, 0xAD, 0xBE, 0xEF}},
        {"  01\t02 ", true, {1, 2}},
        {"", false, {}},
        {"   ", false, {}},
        {"5", false, {}},
        {"5 a", false, {}},
        {"0x5a", false, {}},
        {"zz", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<unsigned char> key;
        EXPECT_EQ(parsexorkey(c.text, key), c.ok);
        if (c.ok) {
            EXPECT_EQ(key, c.key);
        }
    }
    std::string longest, toolong;
    for (int i = 0; i < maxxorkey; ++i) longest += "ab";
    toolong = longest + "cd";
    std::vector<unsigned char> key;
    EXPECT_TRUE(parsexorkey(longest.c_str(), key));
    EXPECT_EQ(key.size(), size_t(maxxorkey));
    EXPECT_FALSE(parsexorkey(toolong.c_str(), key));
}

// The file "ABCDEFGH" combined with the key 20 21 shows "acce eggi" in a
// text column of 4 bytes: the key starts again at each item.
TEST(XorFilter, ShowsAndStoresThroughTheKey) {
    FakeEditor e;
    auto* a = new Ascii(&e);
    a->setbytes(4);
    e.addcolumn(a);
    e.setfile("ABCDEFGH", 8);
    ASSERT_GT(a->addfilter(new Xor(4, {0x20, 0x21})), 0);
    EXPECT_EQ(a->filebytes, 4);
    EXPECT_STREQ(a->labeltext, "Ascii 4 xor 2021");
    EXPECT_EQ(itemtext(a, e.file.data()), "acce");
    EXPECT_EQ(itemtext(a, e.file.data() + 4), "eggi");
    // Typing 'z' on the second character of the first item stores 'z' ^ 0x21.
    a->pos = 1;
    ASSERT_EQ(a->typekey('z'), 1);
    EXPECT_EQ(e.file[1], 'z' ^ 0x21);
    EXPECT_EQ(e.file[0], 'A');
    EXPECT_EQ(itemtext(a, e.file.data()), "azce");
}

TEST(XorFilter, KeyLongerThanTheItemUsesItsFirstBytes) {
    FakeEditor e;
    auto* d = new Digit(&e, 16, 2);
    e.addcolumn(d);
    ASSERT_GT(d->addfilter(new Xor(2, {0xFF, 0x0F, 0x33})), 0);
    const Bytes file = {0x12, 0x34};
    EXPECT_EQ(itemtext(d, file.data()), "3BED");  // 0x3B 0xED, least significant first
}

TEST(XorFilter, EqualOnlyWithTheSameKey) {
    Xor a(4, {1, 2}), b(4, {1, 2}), c(4, {1, 3}), d(2, {1, 2});
    EXPECT_TRUE(a.equals(&b));
    EXPECT_FALSE(a.equals(&c));
    EXPECT_FALSE(a.equals(&d));
    std::unique_ptr<Filter> copy(a.clone());
    EXPECT_TRUE(copy->equals(&a));
    EXPECT_EQ(copy->conf(), "0102");
    EXPECT_TRUE(Xor(4, {}).isfailed());
}

TEST(XorProcedure, RefusedKeyAsksAgainAndAddsNothing) {
    FakeEditor e;
    auto* a = new Ascii(&e);
    e.addcolumn(a);
    a->pos = 0;
    EXPECT_EQ(addxorapply(&e, "xyz"), 1);
    EXPECT_TRUE(a->filters.empty());
    ASSERT_FALSE(e.messages.empty());
    EXPECT_NE(e.messages.back().find("1 to 256 bytes in hex"), std::string::npos);
    EXPECT_EQ(addxorapply(&e, "0f"), 0);
    ASSERT_EQ(a->filters.size(), 1u);
    EXPECT_EQ(a->filters.back()->conf(), "0f");
}

}  // namespace
