// The inspector's values and their layout: the texts of every field for
// known bytes in both byte orders, the values typed for a field and the
// ones it refuses, and the places of the fields at two widths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/keys.h"
#include "editor/inspector.h"
#include "editor/inspector_fields.h"
#include "editor/inspector_layout.h"
#include "ui/screen.h"

namespace {

// Turns a name into the index that the inspector's functions take. An unknown name is recorded as
// a failure but does not stop the test, so index 0 is returned to keep the following calls in
// range.
int fieldnamed(const std::string& name) {
    const auto fields = inspectorfields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (name == fields[i].name) return static_cast<int>(i);
    ADD_FAILURE() << "no field " << name;
    return 0;
}

// Pads the bytes with zeros to eight, so that the widest field has memory to read, while available
// tells how many of them belong to the file. Left at -1, it is the number of bytes given. Three
// bytes read as "u32 le" thus come with eight readable bytes but available 3, and give a dash.
std::string text(const std::string& field, const std::vector<unsigned char>& bytes,
                 int available = -1) {
    std::vector<unsigned char> padded(bytes);
    padded.resize(8, 0);
    int cells = 0;
    return inspectortext(fieldnamed(field), padded.data(),
                         available < 0 ? static_cast<int>(bytes.size()) : available, cells);
}

std::string hex(const unsigned char* bytes, int n) {
    std::string s;
    // Room for a blank, two digits and the terminating zero.
    char b[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", bytes[i]);
        s += b;
    }
    return s;
}

} // namespace

// The counting bytes differ from each other, so a wrong order or width changes the result. Bytes
// 01 02 give 1 + 2 * 256 = 513 in little endian and 1 * 256 + 2 = 258 in big endian. FF FE in
// little endian is 0xFEFF = 65279, which as a signed value is 65279 - 65536 = -257.
TEST(InspectorText, ReadsEveryFieldInBothByteOrders) {
    const std::vector<unsigned char> counting = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<unsigned char> negative = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8};
    // 1.5 is 0x3FC00000 as a float and 0x3FF8000000000000 as a double; here the lowest byte comes
    // first.
    const std::vector<unsigned char> onepointfive = {0x00, 0x00, 0xC0, 0x3F};
    const std::vector<unsigned char> doublele = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    const std::vector<unsigned char> doublebe = {0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
    // The less obvious rows: onepointfive read in the wrong order is 0x0000C03F, a denormal of
    // 49215 * 2^-149, about 6.89649e-41. Four FF bytes as time32 are 4294967295 seconds, so the
    // field is unsigned and reaches 2106. The time64 bytes 00 5E D0 B2 are 3000000000 seconds, in
    // 2065. Eight 7F bytes give a year too large to show. In utf8, a byte that starts no character
    // shows as a bare dot, whereas a zero byte shows a dot with its code.
    struct Case {
        const char* field;
        std::vector<unsigned char> bytes;
        const char* shown;
    } const cases[] = {
        {"u8", counting, "1"},
        {"s8", negative, "-1"},
        {"u16 le", counting, "513"},
        {"u16 be", counting, "258"},
        {"s16 le", negative, "-257"},
        {"s16 be", negative, "-2"},
        {"u32 le", counting, "67305985"},
        {"u32 be", counting, "16909060"},
        {"s32 be", negative, "-66052"},
        {"u64 le", counting, "578437695752307201"},
        {"u64 be", counting, "72623859790382856"},
        {"s64 le", negative, "-506097522914230529"},
        {"u64 le", std::vector<unsigned char>(8, 0xFF), "18446744073709551615"},
        {"s64 be", {0x80, 0, 0, 0, 0, 0, 0, 0}, "-9223372036854775808"},
        {"u32 le", {0, 0, 0, 0}, "0"},
        {"f32 le", onepointfive, "1.5"},
        {"f32 be", {0x3F, 0xC0, 0x00, 0x00}, "1.5"},
        {"f32 be", onepointfive, "6.89649e-41"},
        {"f32 le", {0x00, 0x00, 0xC0, 0xBF}, "-1.5"},
        {"f64 le", doublele, "1.5"},
        {"f64 be", doublebe, "1.5"},
        {"f64 le", {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}, "inf"},
        {"time32", {0, 0, 0, 0}, "Thu Jan 1 00:00:00 1970"},
        {"time32", {0xFF, 0xFF, 0xFF, 0xFF}, "Sun Feb 7 06:28:15 2106"},
        {"time64", {0x00, 0x5E, 0xD0, 0xB2, 0, 0, 0, 0}, "Sat Jan 24 05:20:00 2065"},
        {"time64", std::vector<unsigned char>(8, 0x7F), "Out of range"},
        {"utf8", {'A', 0xFF}, "A U+0041"},
        {"utf8", {0x00}, ". U+0000"},
        {"utf8", {0xFF, 'A'}, "."},
        // A character cut off by the end of the file is no character.
        {"utf8", {0xE2, 0x82}, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + (": " + hex(c.bytes.data(), static_cast<int>(c.bytes.size()))));
        EXPECT_EQ(text(c.field, c.bytes), c.shown);
    }
}

TEST(InspectorText, ValuesPastTheEndOfTheFileShowADash) {
    // Enough for the 16-bit fields and too short for the 32-bit and 64-bit ones.
    const std::vector<unsigned char> three = {1, 2, 3};
    EXPECT_EQ(text("u16 be", three), "258");
    for (const char* field :
         {"u32 le", "u32 be", "s64 be", "f32 le", "f64 be", "time32", "time64"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(text(field, three), "-");
    }
    // The helper still passes eight zero bytes, so a field that ignored available would show 0
    // here instead of a dash.
    EXPECT_EQ(text("u8", {}, 0), "-");
    EXPECT_EQ(text("utf8", {}, 0), "-");
}

// The reverse of the reading tests: typed text goes in, and the first count bytes of out are
// compared as hex.
TEST(InspectorParse, WritesTheBytesOfAValueInTheFieldsByteOrder) {
    // Blanks around a number are dropped and leading zeros do not make it octal, so " 007 " is 7.
    // A blank typed for utf8 is itself the character, 20. Time texts may hold extra blanks between
    // their parts. For time64, one hour before 1970 is -3600, or 0xF1F0 in its low 16 bits, hence
    // F0 F1 and then FF up to eight bytes. The code after U+ may be typed in either case.
    struct Case {
        const char* field;
        const char* typed;
        const char* bytes;
    } const cases[] = {
        {"u8", "255", "FF"},
        {"u8", " 007 ", "07"},
        {"s8", "-128", "80"},
        {"s8", "-0", "00"},
        {"u16 le", "258", "02 01"},
        {"u16 be", "258", "01 02"},
        {"s16 be", "-2", "FF FE"},
        {"u32 be", "16909060", "01 02 03 04"},
        {"s32 le", "-2147483648", "00 00 00 80"},
        {"u64 le", "18446744073709551615", "FF FF FF FF FF FF FF FF"},
        {"s64 be", "-9223372036854775808", "80 00 00 00 00 00 00 00"},
        {"f32 le", "1.5", "00 00 C0 3F"},
        {"f32 be", "1.5", "3F C0 00 00"},
        {"f32 le", "inf", "00 00 80 7F"},
        {"f64 be", "-2", "C0 00 00 00 00 00 00 00"},
        {"time32", "Thu Jan 1 00:00:01 1970", "01 00 00 00"},
        {"time32", "Sun Feb  7 06:28:15  2106", "FF FF FF FF"},
        {"time64", "Wed Dec 31 23:00:00 1969", "F0 F1 FF FF FF FF FF FF"},
        {"utf8", "A", "41"},
        {"utf8", " ", "20"},
        {"utf8", "\xC3\xA9", "C3 A9"},
        {"utf8", "U+20AC", "E2 82 AC"},
        {"utf8", "u+1f600", "F0 9F 98 80"},
    };
    // AA occurs in none of the expected results, so a byte carried over from the current ones
    // would show up as a mismatch.
    const unsigned char current[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const ParsedValue v = parseinspectortext(fieldnamed(c.field), c.typed, current);
        EXPECT_EQ(v.error, "");
        EXPECT_EQ(hex(v.out, v.count), c.bytes);
    }
}

// Two kinds of refusal are told apart: text that is no value of the field's type, and a proper
// value that does not fit.
TEST(InspectorParse, RefusesBadAndOutOfRangeValues) {
    // A minus sign makes "-1" no u16 value at all, while "-129" is a number that s8 cannot hold.
    // 1e39 is above the largest float and 1e309 above the largest double. The refused time32
    // values are -2 and 2^32 seconds, on either side of the unsigned range. C3 starts a two-byte
    // character whose second byte is absent, U+D800 is a surrogate, and U+110000 lies just past
    // the last code point.
    struct Case {
        const char* field;
        const char* typed;
        const char* error;
    } const cases[] = {
        {"u8", "256", "Out of range for u8: 256"},
        {"u8", "300", "Out of range for u8: 300"},
        {"s8", "128", "Out of range for s8: 128"},
        {"s8", "-129", "Out of range for s8: -129"},
        {"u16 le", "-1", "Not a u16 le value: -1"},
        {"u16 be", "65536", "Out of range for u16 be: 65536"},
        {"u32 le", "1a", "Not a u32 le value: 1a"},
        {"u32 le", "12 34", "Not a u32 le value: 12 34"},
        {"u32 le", "", "No u32 le value typed"},
        {"u64 be", "18446744073709551616", "Out of range for u64 be: 18446744073709551616"},
        {"s64 le", "9223372036854775808", "Out of range for s64 le: 9223372036854775808"},
        {"f32 le", "1e39", "Out of range for f32 le: 1e39"},
        {"f64 be", "1e309", "Out of range for f64 be: 1e309"},
        {"f64 le", "1.5x", "Not a f64 le value: 1.5x"},
        {"f32 be", "abc", "Not a f32 be value: abc"},
        {"f32 le", "1e", "Not a f32 le value: 1e"},
        {"time32", "Wed Dec 31 23:59:58 1969", "Out of range for time32: Wed Dec 31 23:59:58 1969"},
        {"time32", "Sun Feb 7 06:28:16 2106", "Out of range for time32: Sun Feb 7 06:28:16 2106"},
        {"time64", "yesterday", "Not a time (Thu Jan 1 00:00:00 1970): yesterday"},
        {"time64", "Thu Jan 1 00:00:00 10000", "Out of range for time64: Thu Jan 1 00:00:00 10000"},
        {"utf8", "ab", "Not one character or U+code: ab"},
        {"utf8", "\xC3", "Not one character or U+code: \xC3"},
        {"utf8", "U+D800", "No UTF-8 character: U+D800"},
        {"utf8", "U+110000", "No UTF-8 character: U+110000"},
    };
    const unsigned char current[8] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const ParsedValue v = parseinspectortext(fieldnamed(c.field), c.typed, current);
        // A count of 0 goes with every error, so a caller that writes count bytes writes nothing.
        EXPECT_EQ(v.count, 0);
        EXPECT_EQ(v.error, c.error);
    }
}

TEST(InspectorLayout, EightyColumnsHoldEveryFieldInSixRows) {
    const InspectorLayout l = layoutinspector(80);
    EXPECT_EQ(l.rows, 6);
    ASSERT_EQ(l.values.size(), inspectorfields().size());
    // Finds a value's place by field name rather than by position in the list. A missing field is
    // recorded as a failure and yields a default place, so the later comparisons can still run.
    auto place = [&](const std::string& name) {
        for (const InspectorLayout::Value& v : l.values)
            if (v.field == fieldnamed(name)) return v;
        ADD_FAILURE() << name;
        return InspectorLayout::Value{};
    };
    for (const InspectorLayout::Value& v : l.values) {
        SCOPED_TRACE(inspectorfields()[static_cast<std::size_t>(v.field)].name);
        // The column plus the width is the first cell after the value, so 80 itself is still
        // inside the window.
        EXPECT_LE(v.col + v.width, 80);
    }
    // Little endian above big endian, value under value.
    for (const char* kind : {"u16", "s16", "u32", "s32", "f32", "u64", "s64", "f64"}) {
        SCOPED_TRACE(kind);
        const auto le = place(std::string(kind) + " le");
        const auto be = place(std::string(kind) + " be");
        EXPECT_EQ(be.row, le.row + 1);
        EXPECT_EQ(be.col, le.col);
    }
    EXPECT_EQ(place("u8").row, 0);
    EXPECT_EQ(place("time64").row, 5);
}

TEST(InspectorLayout, ANarrowWindowWrapsTheRowsAndCutsNothing) {
    for (int cols : {50, 40}) {
        SCOPED_TRACE(cols);
        const InspectorLayout l = layoutinspector(cols);
        EXPECT_GT(l.rows, 6);
        ASSERT_EQ(l.values.size(), inspectorfields().size());
        for (const InspectorLayout::Value& v : l.values) {
            SCOPED_TRACE(inspectorfields()[static_cast<std::size_t>(v.field)].name);
            EXPECT_LE(v.col + v.width, cols);
            EXPECT_LT(v.row, l.rows);
        }
        // No two values share a cell.
        for (std::size_t a = 0; a < l.values.size(); ++a)
            for (std::size_t b = a + 1; b < l.values.size(); ++b) {
                if (l.values[a].row != l.values[b].row) continue;
                // Values may touch but not overlap: one at column 0 with width 10 allows the next
                // to start at column 10. Either of the two may be the left one, as the order in
                // the list is not assumed.
                EXPECT_TRUE(l.values[a].col + l.values[a].width <= l.values[b].col ||
                            l.values[b].col + l.values[b].width <= l.values[a].col);
            }
    }
}

namespace {

// Window must hand out a key source. This one answers at once with -1, so nothing can wait for a
// key.
class NoKeys : public KeySource {
  public:
    int next() override { return -1; }
    int nextWithin(int) override { return -1; }
    int poll() override { return -1; }
    void pushBack(int) override {}
    void discard() override {}
    void pause(int) override {}
};

// A window that keeps its cells and counts the cells written to it.
class CellWindow : public Window {
  public:
    CellWindow(int rows, int cols)
        : cells(rows, std::string(static_cast<std::size_t>(cols), ' ')) {}
    std::vector<std::string> cells;
    // Counts every write inside the window, even one that puts the same character back. Comparing
    // cells alone would not reveal such a needless repaint.
    int written = 0;

    int rows() const override { return static_cast<int>(cells.size()); }
    int cols() const override { return static_cast<int>(cells[0].size()); }
    void attribute(ColourElement) override {}
    void background(ColourElement) override {}
    // A negative n means that t ends with a zero byte; otherwise exactly n characters are taken.
    void text(int row, int col, const char* t, int n) override {
        const std::string s = n < 0 ? std::string(t) : std::string(t, static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < s.size(); i++)
            put(row, col + static_cast<int>(i), s[i]);
    }
    void character(int row, int col, unsigned char c) override {
        put(row, col, static_cast<char>(c));
    }
    // Text added at the cursor is neither kept nor counted, since this window has no cursor
    // position. Only the calls that name a row and column reach the cells.
    void add(const char*, int) override {}
    void addCharacter(unsigned char) override {}
    void blanks(int row, int col, int n) override {
        for (int i = 0; i < n; i++)
            put(row, col + i, ' ');
    }
    void erase() override {}
    void moveCursor(int, int) override {}
    void leaveCursor(bool) override {}
    void touch() override {}
    void stage() override {}
    void show() override {}
    void sendBand(int, int) override {}
    KeySource& keys() override { return none; }

  private:
    void put(int row, int col, char c) {
        // Writes outside the window are dropped and not counted.
        if (row < 0 || row >= rows() || col < 0 || col >= cols()) return;
        cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = c;
        written++;
    }
    NoKeys none;
};

} // namespace

// After the whole inspector was drawn, a draw for other bytes writes only
// the values that changed, and one for the same bytes writes nothing: a
// cursor step never repaints it.
TEST(InspectorDraw, WritesOnlyTheValuesThatChanged) {
    Inspector in;
    in.shown = true;
    // The six rows agree with the layout for 80 columns.
    ASSERT_EQ(in.reserve(80, 20), 6);
    // Twenty rows above and the inspector's six below, which is why it is drawn from row 20.
    CellWindow win(26, 80);
    unsigned char zeros[8] = {};
    // The last argument asks for a full draw. It comes first so that the later calls, which pass
    // false, have drawn values to compare with.
    in.draw(win, 20, zeros, 8, true);
    EXPECT_EQ(win.cells[20].substr(0, 14), "   u8 0    s8 ");
    win.written = 0;
    in.draw(win, 20, zeros, 8, false);
    EXPECT_EQ(win.written, 0);
    // The last byte counts in the 64-bit values only.
    unsigned char last[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    in.draw(win, 20, last, 8, false);
    // The largest unsigned 64-bit value, 18446744073709551615, has 20 digits.
    const int u64 = 20; // the widest value's cells, written with its padding
    EXPECT_GT(win.written, 0);
    // The limit is 80 + 46 + 25 = 151 cells. It is an upper bound, because a value is written with
    // its padding.
    EXPECT_LE(win.written, 4 * u64 + 2 * 23 + 25);
    EXPECT_EQ(win.cells[20].substr(0, 14), "   u8 0    s8 ");
    // In little endian the eighth byte weighs 256^7 = 2^56 = 72057594037927936. Row 23 is the
    // inspector's fourth.
    EXPECT_NE(win.cells[23].find("u64 72057594037927936"), std::string::npos);
}
