// The column machinery of ScreenPart on the fake editor: items of several
// kinds to text and back, typing at the cursor, drawing a column cut to the
// file's end and to the visible area, keeping the cursor in view.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"
#include "filters/reverse.h"

namespace {

std::vector<unsigned char> counting(int n) {
    std::vector<unsigned char> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    return v;
}

TEST(Items, FormatItemsSeparatesByApart) {
    FakeEditor e;
    Digit d(&e, 10, 4);
    std::vector<unsigned char> bytes = {1, 0, 0, 0, 2, 0, 0, 0, 9};
    char out[40];
    EXPECT_EQ(d.formatitems(bytes.data(), out, 8), 22);
    EXPECT_EQ(std::string(out, 22), "0000000001 0000000002 ");
    EXPECT_EQ(d.formatitems(bytes.data(), out, 9), 22);  // a partial item is left out
    EXPECT_EQ(d.formatitems(bytes.data(), out, 3), 0);
}

TEST(Items, ParseItemsStopsAtTheFirstBadItem) {
    FakeEditor e;
    Digit d(&e, 16, 2);
    unsigned char out[8] = {};
    const char* text = "0102 0A0B -- 0C";
    EXPECT_EQ(d.parseitems(text, out, static_cast<int>(std::strlen(text))), 4);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 4), (std::vector<unsigned char>{2, 1, 0x0B, 0x0A}));
    // A short text for a text item gives only its own bytes.
    Ascii a(&e);
    a.setbytes(4);
    std::memset(out, 0, sizeof out);
    EXPECT_EQ(a.parseitems("ab", out, 2), 2);
    // Through a filter the item's other bytes come from what is there.
    Digit r(&e, 16, 2);
    r.addfilter(new Reverse(2, 1));
    EXPECT_EQ(r.parseitems("0102", out, 4), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
}

TEST(Items, PutAtMemberWritesTheFieldUnderTheCursor) {
    FakeEditor e;
    Contains c(&e);
    c.insert(new Digit(&e, 10, 4), -1);
    Ascii* text = new Ascii(&e);
    c.insert(text, -1);
    c.addfilter(new Reverse(5, 1));
    c.pos = 11;
    c.cursormoved(11);
    unsigned char item[5] = {1, 2, 3, 4, 5};
    const unsigned char q = 'Q';
    EXPECT_EQ(c.putatmember(text, item, &q, 1), 1);
    // The record's filter reverses the item: the text field is the first byte.
    EXPECT_EQ(item[0], 'Q');
    EXPECT_EQ(item[4], 5);
    c.pos = 10;
    c.cursormoved(10);
    EXPECT_EQ(c.putatmember(text, item, &q, 1), -1);
}

class Column : public testing::Test {
  protected:
    // A 10-byte file shown as 4-byte hexadecimal items, 12 bytes per line.
    Column() {
        e.setfile(counting(10), 12);
        d = static_cast<Digit*>(e.addcolumn(new Digit(&e, 16, 4)));
        d->left = 2;
        for (auto& r : e.grid) r.assign(r.size(), '*');
    }
    FakeEditor e;
    Digit* d;
};

TEST_F(Column, ItemsCutByTheEndOfTheFile) {
    d->drawrow(0);
    EXPECT_EQ(e.row(0).substr(0, 30), "**03020100 07060504 X       **");
    d->drawrange(12, 12);  // the next line lies past the end
    EXPECT_EQ(e.row(1).substr(0, 30), "**        *        *        **");
    e.cursoroffset = 8;
    d->pos = 0;
    EXPECT_EQ(d->typekey('1'), -1);
    e.cursoroffset = 4;
    EXPECT_EQ(d->typekey('g'), -1);
    EXPECT_EQ(d->typekey('f'), 1);
    EXPECT_EQ(e.file[7], 0xF7);
    EXPECT_EQ(e.advances, 1);
    EXPECT_EQ(e.row(0).substr(11, 8), "F7060504");  // redrawn by writescreen
}

TEST_F(Column, DrawingIsCutToTheVisibleArea) {
    e.hscroll = 5;
    e.viewwidth = 10;
    d->drawrow(0);
    // Virtual columns 5..14 (the column starts at 2): the end of the first
    // item, a blank, the start of the second.
    EXPECT_EQ(e.row(0).substr(0, 10), "20100 0706");
    EXPECT_EQ(e.row(0)[10], '*');
}

TEST_F(Column, CursorAndSelection) {
    e.selfrom = 4;
    e.selto = 8;
    d->drawrange(4, 1);
    EXPECT_EQ(e.lastelement, DrawElement::selection);
    d->pos = 3;
    e.cursoroffset = 0;
    d->drawcursor(0);
    EXPECT_EQ(e.lastelement, DrawElement::cursor);
    d->drawcursor(4);
    EXPECT_EQ(e.lastelement, DrawElement::selcursor);
    d->pos = d->width;  // passive
    d->drawcursor(0);
    EXPECT_EQ(e.lastelement, DrawElement::cursorpas);
}

TEST_F(Column, CursorMovesAndComesBack) {
    d->pos = 0;
    EXPECT_EQ(d->cursorleft(), 0);
    EXPECT_EQ(d->pos, 7);
    EXPECT_EQ(d->cursorright(), 0);
    EXPECT_EQ(d->cursorright(), 1);
    EXPECT_EQ(d->cursorleft(), 1);
    // A passive column gets its remembered position back.
    d->savedpos = 5;
    d->pos = d->width;
    d->showcursor();
    EXPECT_EQ(d->pos, 5);
    d->savedpos = 99;
    d->pos = -1;
    d->showcursor();
    EXPECT_EQ(d->pos, 7);
}

TEST(Scrolling, ShowCursorKeepsTheCursorInView) {
    FakeEditor e(4, 200);
    e.setfile(std::vector<unsigned char>(64, 0), 16);
    Digit* first = static_cast<Digit*>(e.addcolumn(new Digit(&e, 16, 4)));
    first->spaceafter = 3;
    first->left = 0;
    Digit* second = static_cast<Digit*>(e.addcolumn(new Digit(&e, 16, 4)));
    second->left = first->columnwidth();  // 39
    e.viewwidth = 20;
    e.scrollstep = 5;
    const struct {
        int hscroll, pos, cursoroffset, expected;
    } table[] = {
        {37, 0, 0, 39},   // the view starts in the blanks before the column
        {39, 0, 0, 39},   // visible: nothing moves
        {0, 0, 0, 25},    // right of the view: whole scroll steps past the edge
        {39, 0, 8, 39},   // the third item, 18 characters in, still visible
        {39, 0, 12, 49},  // the fourth item lies beyond the right edge
        {60, 0, 0, 35},   // left of the view: whole scroll steps back
        {41, 0, 0, 39},   // a step back lands in the blanks: the column's start
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.hscroll);
        e.hscroll = row.hscroll;
        e.screenvalid = true;
        second->pos = row.pos;
        e.cursoroffset = row.cursoroffset;
        second->showcursor();
        EXPECT_EQ(e.hscroll, row.expected);
        EXPECT_EQ(e.screenvalid, row.hscroll == row.expected);
    }
}

}  // namespace
