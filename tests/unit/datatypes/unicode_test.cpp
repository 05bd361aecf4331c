// The Unicode text datatypes: decoding and encoding in the three encodings,
// the cell text of items with broken sequences, typed characters (the bytes
// of UTF-8 as the keyboard sends them) and parsed text.
#include <gtest/gtest.h>

#include <clocale>
#include <utility>

#include "datatypes/ascii.h"
#include "datatypes/unicode.h"
#include "harness/fake_editor.h"
#include "harness/item_helpers.h"

namespace {

using enum UnicodeEncoding;

// Latin with an accent, Greek, CJK and an emoji.
const char32_t sample[] = {U'é', U'λ', U'日', U'😀'};

TEST(UnicodeCodec, EncodesAndDecodesEverySample) {
    struct Case {
        UnicodeEncoding encoding;
        Bytes bytes[4];
    } cases[] = {
        {utf8, {{0xC3, 0xA9}, {0xCE, 0xBB}, {0xE6, 0x97, 0xA5}, {0xF0, 0x9F, 0x98, 0x80}}},
        {utf16le, {{0xE9, 0x00}, {0xBB, 0x03}, {0xE5, 0x65}, {0x3D, 0xD8, 0x00, 0xDE}}},
        {utf16be, {{0x00, 0xE9}, {0x03, 0xBB}, {0x65, 0xE5}, {0xD8, 0x3D, 0xDE, 0x00}}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::to_string(int(c.encoding)) + " sample " + std::to_string(k));
            unsigned char out[4];
            const int n = encodechar(c.encoding, sample[k], out);
            EXPECT_EQ(Bytes(out, out + n), c.bytes[k]);
            const DecodedChar d = decodechar(c.encoding, c.bytes[k].data(), int(c.bytes[k].size()), 0);
            EXPECT_TRUE(d.valid);
            EXPECT_EQ(d.cp, sample[k]);
            EXPECT_EQ(d.len, int(c.bytes[k].size()));
        }
    }
}

TEST(UnicodeCodec, BrokenSequencesEncodeNothing) {
    struct Case {
        UnicodeEncoding encoding;
        Bytes bytes;
        int len;  // the bytes passed over
    } cases[] = {
        {utf8, {0x80}, 1},              // a continuation byte alone
        {utf8, {0xC3, 0x41}, 1},        // a lead byte without its continuation
        {utf8, {0xE6, 0x97}, 1},        // cut off by the end
        {utf8, {0xC0, 0xAF}, 1},        // overlong
        {utf8, {0xE0, 0x80, 0xAF}, 1},  // overlong
        {utf8, {0xED, 0xA0, 0x80}, 1},  // a surrogate
        {utf8, {0xF4, 0x90, 0x80, 0x80}, 1},  // past U+10FFFF
        {utf16le, {0x00, 0xDC}, 2},     // a low surrogate alone
        {utf16le, {0x3D, 0xD8, 0x41, 0x00}, 2},  // a high surrogate before 'A'
        {utf16be, {0xD8, 0x3D}, 2},     // a high surrogate at the end
        {utf16be, {0x41}, 1},           // half a code unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const DecodedChar d = decodechar(c.encoding, c.bytes.data(), int(c.bytes.size()), 0);
        EXPECT_FALSE(d.valid);
        EXPECT_EQ(d.len, c.len);
    }
    unsigned char out[4];
    EXPECT_EQ(encodechar(utf8, 0xD800, out), 0);
    EXPECT_EQ(encodechar(utf16le, 0x110000, out), 0);
}

struct UnicodeColumn : ::testing::Test {
    FakeEditor e;
    Unicode* u = nullptr;
    void make(UnicodeEncoding encoding, const Bytes& file) {
        u = new Unicode(&e, encoding);
        e.addcolumn(u);
        u->setbytes(int(file.size()));
        u->recompute();
        e.setfile(file, int(file.size()));
        u->pos = 0;
    }
    // Types the bytes of text one at a time, as the keyboard sends them,
    // the cursor moving one cell after each as the editor moves it.
    void type(const std::string& text) {
        for (unsigned char c : text) {
            ASSERT_EQ(u->typekey(c), 1) << int(c);
            u->cursorright();
        }
    }
};

TEST_F(UnicodeColumn, CellTextShowsAsciiAndNoprintForTheRest) {
    // "a", é, a broken byte, 日, "z".
    make(utf8, {'a', 0xC3, 0xA9, 0xFF, 0xE6, 0x97, 0xA5, 'z'});
    EXPECT_EQ(itemtext(u, e.file.data()), "a. ..  z");
    u->makelabel();
    EXPECT_STREQ(u->labeltext, "UTF-8 8");
    make(utf16be, {0x00, 'H', 0xDC, 0x00, 0x00, 0x01, 0x00, 'i'});
    EXPECT_EQ(itemtext(u, e.file.data()), "H . . i ");
}

TEST_F(UnicodeColumn, TypedCharactersAreEncodedAtTheCursor) {
    for (UnicodeEncoding encoding : {utf8, utf16le, utf16be}) {
        SCOPED_TRACE(int(encoding));
        make(encoding, Bytes(16, 0));
        type("A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");  // A é 日 😀
        Bytes expected;
        unsigned char code[4];
        for (char32_t cp : {U'A', U'é', U'日', U'😀'}) {
            const int n = encodechar(encoding, cp, code);
            expected.insert(expected.end(), code, code + n);
        }
        expected.resize(16, 0);
        EXPECT_EQ(e.file, expected);
        // The cursor moved past every whole character.
        EXPECT_EQ(u->pos, 10);
    }
}

TEST_F(UnicodeColumn, CharacterWithoutRoomOrOutOfSequenceIsRefused) {
    make(utf8, Bytes(4, 0));
    u->pos = 2;
    EXPECT_EQ(u->typekey(0xE6), -1) << "three bytes from the third of four";
    EXPECT_EQ(u->typekey(0x97), -1) << "a continuation byte with no lead";
    u->pos = 1;
    type("\xE6\x97\xA5");
    EXPECT_EQ(e.file, (Bytes{0, 0xE6, 0x97, 0xA5}));
    make(utf16le, Bytes(4, 0));
    u->pos = 2;
    EXPECT_EQ(u->typekey(0xF0), -1) << "a character of four bytes";
}

// On the second cell of a character (a UTF-16 unit's, a UTF-8 sequence's
// further bytes) a typed character replaces that character from its start.
TEST_F(UnicodeColumn, TypedOnAFurtherCellReplacesFromTheCharactersStart) {
    make(utf16be, {0x00, 'a', 0x00, 'b'});
    u->pos = 3;
    type("Z");
    EXPECT_EQ(e.file, (Bytes{0x00, 'a', 0x00, 'Z'}));
    make(utf8, {'a', 0xE6, 0x97, 0xA5});
    u->pos = 3;
    type("\xC3\xA9");
    EXPECT_EQ(e.file, (Bytes{'a', 0xC3, 0xA9, 0xA5})) << "the third byte of the old one is left";
}

TEST_F(UnicodeColumn, ParseEncodesWholeCharactersThatFit) {
    make(utf16le, Bytes(6, 0));
    int used = 0;
    // "aé" and 日 fit in six bytes; 😀 does not.
    Bytes out = parsebytes(u, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", Bytes(6, 0xEE), &used);
    EXPECT_EQ(out, (Bytes{'a', 0, 0xE9, 0, 0xE5, 0x65}));
    EXPECT_EQ(used, 6);
    make(utf8, Bytes(4, 0));
    EXPECT_EQ(parsebytes(u, "ab", Bytes(4, 0xEE)), (Bytes{'a', 'b', 0xEE, 0xEE}));
}

// The item's own text parses back into its bytes, also where it shows
// noprint; an edited letter changes only its own character.
TEST_F(UnicodeColumn, FormattedTextParsesBackIntoTheSameBytes) {
    const Bytes utf8item = {'C', 'a', 'f', 0xC3, 0xA9, 0xFF, 0xE6, 0x97, 0xA5, '!'};
    const Bytes utf16item = {'C', 0, 'a', 0, 0xE9, 0, 0x00, 0xDC, 0x3D, 0xD8, 0x00, 0xDE};
    for (auto [encoding, item] : {std::pair{utf8, utf8item}, std::pair{utf16le, utf16item}}) {
        SCOPED_TRACE(int(encoding));
        make(encoding, item);
        std::string text = itemtext(u, item.data());
        EXPECT_EQ(parsebytes(u, text, item), item) << text;
        text[0] = 'K';
        Bytes edited = item;
        edited[0] = 'K';
        EXPECT_EQ(parsebytes(u, text, item), edited) << text;
    }
}

TEST_F(UnicodeColumn, SizesAndConf) {
    make(utf16be, Bytes(4, 0));
    EXPECT_EQ(u->setbytes(5), -1) << "half a code unit";
    EXPECT_EQ(u->setbytes(6), 6);
    EXPECT_EQ(u->width, 6);
    EXPECT_EQ(u->setbase(16), -1);
    EXPECT_EQ(u->setconf("_"), 0);
    EXPECT_EQ(u->getconf(), "_");
    EXPECT_LT(u->setconf("\x01"), 0);
}

// Where the locale knows the characters' widths, the drawing writes each
// glyph on the cell of its first byte and blanks after it.
TEST_F(UnicodeColumn, DrawsGlyphsInTheCellsOfTheirBytes) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    make(utf8, {'a', 0xC3, 0xA9, 0xE6, 0x97, 0xA5, 0xFF, 'z'});
    e.viewwidth = 80;
    u->drawrow(0);
    std::setlocale(LC_CTYPE, "C");
    // The fake editor's grid holds the bytes written: "a", é and a blank,
    // 日 and a blank (its two cells), "." for the broken byte, "z".
    EXPECT_EQ(e.row(0).substr(0, 10), "a\xC3\xA9 \xE6\x97\xA5 .z");
}

// An Ascii column showing the upper half writes it as Latin-1 in UTF-8 where
// the terminal takes UTF-8, one cell a byte; the C1 controls show noprint.
TEST(AsciiInUtf8Terminal, UpperHalfIsLatin1OneCellEach) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    FakeEditor e;
    auto* a = new Ascii(&e);
    a->mode = 'a';
    e.addcolumn(a);
    // One item, so that the fake editor's grid (a byte a cell) gets the
    // whole text in one write.
    a->setbytes(5);
    e.setfile(Bytes{'a', 0xE9, 0x85, 0xFF, 'z'}, 5);
    a->drawrow(0);
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(e.row(0).substr(0, 7), "a\xC3\xA9.\xC3\xBFz");
}

}  // namespace
