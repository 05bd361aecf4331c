// The EBCDIC tables and the two EBCDIC text datatypes.
#include <gtest/gtest.h>

#include <set>

#include "datatypes/ebcdic.h"
#include "harness/item_helpers.h"
#include "harness/fake_editor.h"

namespace {

TEST(Ebcdic, TablesArePermutationsAndInverses) {
    std::set<int> seen(ebcdictoascii.begin(), ebcdictoascii.end());
    EXPECT_EQ(seen.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(asciitoebcdic[ebcdictoascii[b]], b);
        EXPECT_EQ(ebcdictoascii[asciitoebcdic[b]], b);
    }
    // A few entries of the printed table.
    EXPECT_EQ(ebcdictoascii[0xC1], 'A');
    EXPECT_EQ(ebcdictoascii[0x81], 'a');
    EXPECT_EQ(ebcdictoascii[0xF0], '0');
    EXPECT_EQ(ebcdictoascii[0x40], ' ');
    EXPECT_EQ(ebcdictoascii[0x5A], ']');
    EXPECT_EQ(ebcdictoascii[0xE0], '\\');
    EXPECT_EQ(ebcdictoascii[0xA1], '~');
    EXPECT_EQ(ebcdictoascii[0x04], 0x9C);
}

TEST(Ebcdic, ShowsAndStoresThroughTheTables) {
    FakeEditor e;
    ebcdicascii d(&e);
    EXPECT_STREQ(d.type()->name, "ebcdic2ascii");
    EXPECT_EQ(d.type()->super, &Ascii::typeinfo);
    EXPECT_EQ(formatbytes(&d, {0xC1}), "A");
    EXPECT_EQ(formatbytes(&d, {0x04}), ".");  // 9C is not in the strict set
    unsigned char b = 0;
    EXPECT_EQ(d.putkey(&b, 1, 'A', 0), 0);
    EXPECT_EQ(b, 0xC1);
    asciiebcdic a(&e);
    EXPECT_STREQ(a.type()->name, "ascii2ebcdic");
    EXPECT_EQ(formatbytes(&a, {'A'}), ".");  // A2E['A'] = C1, not printable
    a.mode = 'a';
    EXPECT_EQ(formatbytes(&a, {'A'}), "\xC1");
    EXPECT_EQ(a.putkey(&b, 1, 0xC1, 0), 0);
    EXPECT_EQ(b, 'A');
}

TEST(Ebcdic, EveryByteRoundTrips) {
    FakeEditor e;
    for (bool toascii : {true, false}) {
        Ascii* d = toascii ? static_cast<Ascii*>(new ebcdicascii(&e)) : new asciiebcdic(&e);
        e.addcolumn(d);
        d->mode = 'a';
        EXPECT_EQ(d->setbytes(256), 256);
        Bytes all(256);
        for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
        // Shown text of every byte, with noprint where the mode refuses it;
        // the bytes whose character shows come back from that text.
        std::string text = formatbytes(d, all);
        Bytes back = parsebytes(d, text, Bytes(256, 0));
        const auto& shown = toascii ? ebcdictoascii : asciitoebcdic;
        for (int i = 0; i < 256; ++i) {
            if (asciishows(shown[i], 'a'))
                EXPECT_EQ(back[i], i) << i;
            else
                EXPECT_EQ(text[i], '.') << i;
        }
        // Without the display set in the way: parse is the inverse of the
        // table for every character.
        std::string raw(256, 0);
        for (int i = 0; i < 256; ++i) raw[i] = static_cast<char>(shown[i]);
        EXPECT_EQ(parsebytes(d, raw, Bytes(256, 0)), all);
    }
}

}  // namespace
