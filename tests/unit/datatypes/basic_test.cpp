// Ascii, Empty and the two registries.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "datatypes/empty.h"
#include "datatypes/registry.h"
#include "harness/fake_editor.h"

namespace {

// Formats through the datatype alone. The buffer is exactly one item wide and filled with question
// marks, so a position that format leaves unwritten shows up in the comparison.
std::string formatone(ScreenPart& d, const std::vector<unsigned char>& bytes) {
    std::string out(static_cast<std::size_t>(d.width), '?');
    d.format(bytes.data(), out.data(), static_cast<int>(bytes.size()));
    return out;
}

TEST(Ascii, ModesDecideWhatShows) {
    FakeEditor e;
    // The rows sit on both sides of each edge: 31/32 and 126/127 in mode 0, 160/161 in mode 'u',
    // 127/128 in mode 'a'.
    const struct {
        char mode;
        int byte;
        bool shown;
    } table[] = {{0, 31, false},   {0, 32, true},    {0, 126, true},   {0, 127, false},
                 {0, 161, false},  {'u', 126, true}, {'u', 128, false}, {'u', 160, false},
                 {'u', 161, true}, {'u', 255, true}, {'a', 127, false}, {'a', 128, true},
                 {'a', 255, true}, {'a', 31, false}};
    for (const auto& row : table) {
        Ascii a(&e);
        a.mode = row.mode;
        a.noprint = '~';
        SCOPED_TRACE(std::to_string(row.mode) + " byte " + std::to_string(row.byte));
        EXPECT_EQ(a.acceptschar(row.byte), row.shown);
        // A byte that is not shown comes out as noprint, so the text stays one character long
        // either way.
        char expected = row.shown ? static_cast<char>(row.byte) : '~';
        EXPECT_EQ(formatone(a, {static_cast<unsigned char>(row.byte)}), std::string(1, expected));
    }
}

TEST(Ascii, ConfTextAndSizes) {
    FakeEditor e;
    Ascii a(&e);
    // The first character of the text is noprint and an optional second one is the mode. Mode 0
    // has no letter, so the default text is a single dot.
    EXPECT_EQ(a.getconf(), ".");
    EXPECT_EQ(a.setconf("_u"), 0);
    EXPECT_EQ(a.getconf(), "_u");
    EXPECT_EQ(a.mode, 'u');
    EXPECT_EQ(a.setconf(""), -1);
    // A first character of code 200 only passes in mode 'a': the current
    // mode or the one the text sets.
    const char high[] = {static_cast<char>(200), 0};
    // The order of the calls below matters, since each accepted text also sets the mode for the
    // next. The text with 'a' switches to mode 'a'; code 200 alone then passes under that mode,
    // but as it names no mode itself, the mode falls back to 0.
    const char highmodea[] = {static_cast<char>(200), 'a', 0};
    const char highmodeu[] = {static_cast<char>(200), 'u', 0};
    EXPECT_EQ(a.setconf(high), -1);  // mode 'u'
    EXPECT_EQ(a.setconf(highmodeu), -1);
    a.mode = 0;
    EXPECT_EQ(a.setconf(high), -1);
    EXPECT_EQ(a.setconf(highmodea), 0);
    EXPECT_EQ(a.mode, 'a');
    EXPECT_EQ(a.setconf(high), 0);
    EXPECT_EQ(static_cast<unsigned char>(a.noprint), 200);
    EXPECT_EQ(a.mode, 0);

    // A size of -1 only asks for the size in use.
    EXPECT_EQ(a.setbytes(-1), 1);
    EXPECT_EQ(a.setbytes(4), 4);
    EXPECT_EQ(a.width, 4);
    EXPECT_EQ(a.apart, 1);
    EXPECT_EQ(a.filebytes, 4);
    EXPECT_EQ(a.setbytes(1), 1);
    EXPECT_EQ(a.apart, 0);
    // Just the sign of the result tells of a refusal, and the width of the last accepted size
    // stays.
    EXPECT_LE(a.setbytes(0), 0);
    EXPECT_EQ(a.width, 1);
}

TEST(Ascii, TypingReplacesTheByteAtTheCursor) {
    FakeEditor e;
    Ascii a(&e);
    a.setbytes(3);
    unsigned char item[3] = {'a', 'b', 'c'};
    // The last argument is the character position. With one character per byte, position 1 is byte
    // 1, and position 3 lies past the three-byte item and is refused.
    EXPECT_EQ(a.putkey(item, 3, 'X', 1), 0);
    EXPECT_EQ(std::string(item, item + 3), "aXc");
    EXPECT_NE(a.putkey(item, 3, 'Y', 3), 0);
    EXPECT_EQ(a.bytetochar(2), 2);
    EXPECT_EQ(a.chartobyte(1), 1);
}

TEST(Empty, ShowsItsTextWhateverTheBytes) {
    FakeEditor e;
    Empty x(&e, 4, "#");
    // The width follows the text and not the bytes: four bytes show as one character here, and as
    // seven once the text is changed.
    EXPECT_EQ(formatone(x, {1, 2, 3, 4}), "#");
    EXPECT_FALSE(x.acceptschar('#'));
    x.makelabel();
    EXPECT_STREQ(x.labeltext, "skip 4 bytes");
    EXPECT_EQ(x.setconf("--gap--"), 0);
    EXPECT_EQ(x.width, 7);
    EXPECT_EQ(formatone(x, {0, 0, 0, 0}), "--gap--");
    EXPECT_EQ(x.getconf(), "--gap--");
    // Parsing leaves the bytes alone but claims the whole item.
    unsigned char item[4] = {9, 9, 9, 9};
    int n = 7;
    // The result counts bytes, not characters: seven characters go in and the four bytes of the
    // item are reported.
    EXPECT_EQ(x.parse("abcdefg", item, n), 4);
    EXPECT_EQ(item[0], 9);
    // Size and text are independent, so more bytes do not widen the column.
    EXPECT_EQ(x.setbytes(8), 8);
    EXPECT_EQ(x.width, 7);
    // An empty text leaves a datatype without characters that still moves.
    EXPECT_EQ(x.setconf(""), 0);
    EXPECT_EQ(x.cursorright(), 0);
    EXPECT_EQ(x.cursorleft(), 0);
}

TEST(Registry, OrderAndLookups) {
    const auto& list = datatypelist();
    std::vector<std::string> names;
    for (const auto& d : list) names.push_back(d.name);
    // The basic kinds close the list in this order, whatever comes before.
    std::vector<std::string> tail(names.end() - 5, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Ascii", "Composed", "Digit", "Empty", "Repeat"}));

    FakeEditor e;
    // The length limits what is compared, so a leading part of a datatype name is enough. A longer
    // text such as Digits matches nothing.
    DatatypeConstructor dig = finddatatype("Dig", 3);
    ASSERT_NE(dig, nullptr);
    std::unique_ptr<ScreenPart> d(dig(&e));
    EXPECT_TRUE(d->isa(Digit::typeinfo));
    // The registry's Digit is a four-byte decimal one: its largest value, 4294967295, takes ten
    // digits.
    EXPECT_EQ(d->width, 10);
    EXPECT_EQ(d->filebytes, 4);
    EXPECT_EQ(finddatatype("Digits", 6), nullptr);
    // The empty name is a leading part of the first kind.
    EXPECT_EQ(finddatatype("", 0), list.front().make);
    std::unique_ptr<ScreenPart> r(finddatatype("Rep", 3)(&e));
    EXPECT_TRUE(r->isa(Repeat::typeinfo));
    // A Repeat made by the registry starts with a count of 0, so it has to be given its content
    // afterwards.
    EXPECT_EQ(static_cast<Repeat*>(r.get())->count, 0);

    // Filters need the whole name, unlike datatypes. A caller with a text like Reverse(8,2) must
    // pass the length up to the bracket, since even one character more finds nothing.
    EXPECT_EQ(findfilter("Rev", 3), nullptr);
    EXPECT_NE(findfilter("Reverse", 7), nullptr);
    EXPECT_EQ(findfilter("Reverse(", 8), nullptr);
    // The kinds added after the first six follow them.
    ASSERT_GE(filterlist().size(), 7u);
    EXPECT_STREQ(filterlist()[5].name->c_str(), "Reverse");
    EXPECT_STREQ(filterlist()[6].name->c_str(), "Xor");
    // Every filter of a kind points at the registry's copy of its name.
    std::unique_ptr<Filter> f(findfilter("Reverse", 7)(4, 4, "1", nullptr));
    EXPECT_EQ(f->name, filtername("Reverse"));
}

TEST(TypeInfo, IsaFollowsTheDescriptors) {
    // The first descriptor is the more special kind and the second the one looked for among its
    // ancestors, so swapping them gives false.
    EXPECT_TRUE(isa(&Contains::typeinfo, &HasSub::typeinfo));
    EXPECT_TRUE(isa(&Repeat::typeinfo, &ScreenPart::typeinfo));
    EXPECT_FALSE(isa(&HasSub::typeinfo, &Contains::typeinfo));
    EXPECT_FALSE(isa(&Ascii::typeinfo, &Digit::typeinfo));
    // The descriptor carries the name used in the registry, which differs from the class name
    // here.
    EXPECT_STREQ(Contains::typeinfo.name, "Composed");
}

}  // namespace
