// The procedures that reshape the datatype tree of the active column, run on
// the fake editor: each case builds a column, puts the cursor somewhere and
// checks the resulting tree and message.
#include <gtest/gtest.h>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/datatype_file.h"
#include "datatypes/datatype_tree.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"
#include "filters/reverse.h"

namespace {

Contains* record(DatatypeEditor* e) {
    Contains* c = new Contains(e);
    c->insert(new Digit(e, 10, 4), -1);
    c->insert(new Ascii(e), -1);
    return c;
}

class Tree : public testing::Test {
  protected:
    Tree() { e.setfile(std::string(64, 'a'), 20); }
    // The column with the cursor on character p of its item.
    ScreenPart* column(ScreenPart* d, int p) {
        if (e.parts.empty())
            e.addcolumn(d);
        else
            delete e.replacecolumn(d, 0);
        d->recompute();
        at(p);
        return d;
    }
    void at(int p) {
        ScreenPart* c = e.parts[0].get();
        c->pos = p;
        c->cursormoved(p);
    }
    std::string shape() { return writedatatype(e.parts[0].get(), 2); }
    FakeEditor e;
};

TEST_F(Tree, LeveloutRefusals) {
    column(new Ascii(&e), 0);
    EXPECT_EQ(levelout(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Can only levelout modes with children");

    column(record(&e), 10);  // the record itself is active
    EXPECT_EQ(levelout(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Too many members");

    Contains* c = new Contains(&e);
    c->insert(new Repeat(&e, new Ascii(&e), 3), -1);
    column(c, 0);
    c->active = -1;
    EXPECT_EQ(levelout(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Repeat child should be leveled out first");

    Repeat* r = new Repeat(&e, record(&e), 2);
    column(r, 0);
    r->sub->pos = 10;
    r->sub->cursormoved(10);  // the record inside the repeat is active
    ASSERT_EQ(r->activedatatype(), r->sub);
    std::string before = shape();
    EXPECT_EQ(levelout(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Can't put more then one not without composed in repeat");
    EXPECT_EQ(shape(), before);
}

TEST_F(Tree, LeveloutRemovesOneLevel) {
    // A record around one field: the field becomes the column.
    Contains* c = new Contains(&e);
    c->insert(new Digit(&e, 16, 2), -1);
    column(c, 0);
    c->active = -1;
    EXPECT_EQ(levelout(&e), 0);
    EXPECT_EQ(e.lastmessage(), "Leveled out Composed");
    EXPECT_TRUE(e.parts[0]->isa(Digit::typeinfo));
    EXPECT_EQ(e.parts[0]->parent, nullptr);

    // A record inside a record: its members take its place.
    Contains* outer = new Contains(&e);
    outer->insert(new Ascii(&e), -1);
    outer->insert(record(&e), -1);
    column(outer, 2 + 10);  // on the inner record's gap: the inner record is active
    ASSERT_TRUE(outer->activedatatype()->isa(Contains::typeinfo));
    EXPECT_EQ(levelout(&e), 0);
    EXPECT_EQ(outer->count, 3);
    EXPECT_EQ(outer->filebytes, 6);

    // A repeat inside a repeat: the counts multiply.
    Repeat* r = new Repeat(&e, new Repeat(&e, new Ascii(&e), 3), 2);
    column(r, 0);
    static_cast<Repeat*>(r->sub)->active = -1;
    ASSERT_EQ(r->activedatatype(), r->sub);
    EXPECT_EQ(levelout(&e), 0);
    EXPECT_EQ(r->count, 6);
    EXPECT_TRUE(r->sub->isa(Ascii::typeinfo));
    EXPECT_EQ(r->filebytes, 6);
}

TEST_F(Tree, RemoveMode) {
    // The other field of a two-field record takes the record's place.
    column(record(&e), 11);
    EXPECT_EQ(removemode(&e), 0);
    EXPECT_TRUE(e.parts[0]->isa(Digit::typeinfo));
    EXPECT_EQ(e.parts[0]->parent, nullptr);
    // The only datatype of the only column gives way to a text column.
    EXPECT_EQ(removemode(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Removed last datatype, so to ascii");
    ASSERT_EQ(e.parts.size(), 1u);
    EXPECT_TRUE(e.parts[0]->isa(Ascii::typeinfo));
    EXPECT_EQ(e.parts[0]->filebytes, 1);
    // A record filter that cannot take the smaller size refuses.
    Contains* c = record(&e);
    c->addfilter(new Reverse(5, 5));
    column(c, 11);
    std::string before = shape();
    EXPECT_EQ(removemode(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Filter is in the way");
    EXPECT_EQ(shape(), before);
    // With more columns, removing one leaves the others.
    e.addcolumn(new Ascii(&e));
    e.activepart = 0;
    c->removelastfilter();
    c->active = -1;
    EXPECT_EQ(removemode(&e), 0);
    ASSERT_EQ(e.parts.size(), 1u);
    EXPECT_TRUE(e.parts[0]->isa(Ascii::typeinfo));
}

TEST_F(Tree, NewcontainStretchAndLevels) {
    column(new Digit(&e, 10, 4), 0);
    EXPECT_GT(newcontain(&e), 0);
    EXPECT_EQ(e.lastmessage(), "Made composed around Digit");
    ASSERT_TRUE(e.parts[0]->isa(Contains::typeinfo));
    Contains* c = static_cast<Contains*>(e.parts[0].get());
    EXPECT_EQ(c->filebytes, 4);

    EXPECT_EQ(stretchcontain(&e), -1);  // the number, alone in the record
    EXPECT_EQ(e.lastmessage(), "No left sibling");
    c->active = -1;
    EXPECT_EQ(stretchcontain(&e), -1);  // the record itself: no parent
    EXPECT_EQ(e.lastmessage(), "No parent found");
    c->insert(new Ascii(&e), -1);
    at(11);
    EXPECT_EQ(stretchcontain(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Left sibling isn't a composed");
    at(0);
    EXPECT_EQ(stretchcontain(&e), -1);
    EXPECT_EQ(e.lastmessage(), "No left sibling");

    // Wrap the number into a record of its own, then move the text into it.
    EXPECT_GT(newcontain(&e), 0);
    at(11);
    EXPECT_EQ(stretchcontain(&e), 0);
    EXPECT_EQ(e.lastmessage(), "added to left composed");
    EXPECT_EQ(c->count, 1);
    EXPECT_EQ(static_cast<Contains*>(c->members[0])->count, 2);
    EXPECT_EQ(c->filebytes, 5);

    // downlevel and uplevel move activity through the two levels.
    at(11);
    ScreenPart* text = static_cast<Contains*>(c->members[0])->members[1];
    ASSERT_EQ(c->activedatatype(), text);
    EXPECT_EQ(uplevel(&e), 0);
    EXPECT_EQ(c->activedatatype(), c->members[0]);
    EXPECT_EQ(uplevel(&e), 0);
    EXPECT_EQ(c->activedatatype(), c);
    int bells = e.bells;
    EXPECT_EQ(uplevel(&e), 0);
    EXPECT_EQ(e.bells, bells + 1);  // nothing above the column
    EXPECT_EQ(downlevel(&e), 0);
    EXPECT_EQ(c->activedatatype(), c->members[0]);
    EXPECT_EQ(downlevel(&e), 0);
    EXPECT_EQ(c->activedatatype(), text);
    EXPECT_EQ(downlevel(&e), -1);

    column(new Ascii(&e), 0);
    EXPECT_EQ(downlevel(&e), -1);
    EXPECT_EQ(e.lastmessage(), "No composed datatype");
    EXPECT_EQ(uplevel(&e), -1);
}

TEST_F(Tree, RepeatContain) {
    column(new Ascii(&e), 0);
    EXPECT_EQ(repeatcontainproposal(&e), 1);
    e.cursoroffset = 3;
    EXPECT_EQ(repeatcontainapply(&e, 16), 0);
    EXPECT_EQ(e.lastgoto, 3);
    ScreenPart* col = e.parts[0].get();
    EXPECT_EQ(col->filebytes, 16);
    EXPECT_EQ(col->width, 16);  // repeated text has no blanks between
    // With the cursor in the repeat, the proposal is its count and a new
    // count replaces it.
    col->pos = 2;
    col->cursormoved(2);
    EXPECT_EQ(repeatcontainproposal(&e), 16);
    e.answers = {"0", "4"};
    EXPECT_EQ(repeatcontain(&e), 0);
    EXPECT_EQ(col->filebytes, 4);
    EXPECT_EQ(repeatcontain(&e), -1);  // no answer: cancelled
}

// After a change of the tree a record's active index may still name another
// member than the one under the cursor; the procedures work on the one under
// the cursor.
TEST_F(Tree, ProceduresFollowTheCursorNotAStaleActiveIndex) {
    Contains* c = record(&e);
    c->insert(new Ascii(&e), -1);  // active is now 2
    column(c, 0);
    c->active = 2;  // stale: the cursor stands on the number
    ASSERT_EQ(c->activedatatype(), c->members[0]);
    EXPECT_GT(newcontain(&e), 0);
    EXPECT_TRUE(c->members[0]->isa(Contains::typeinfo));
    EXPECT_TRUE(c->members[2]->isa(Ascii::typeinfo));
    EXPECT_EQ(c->members[2]->parent, c);
    at(11);
    c->active = 0;  // stale again: the cursor stands on the first text field
    EXPECT_EQ(stretchcontain(&e), 0);
    EXPECT_EQ(c->count, 2);
    EXPECT_EQ(static_cast<Contains*>(c->members[0])->count, 2);
}

TEST_F(Tree, AddToContain) {
    // A plain column becomes a record of the column and the new field.
    column(new Digit(&e, 10, 4), 8);
    e.cursoroffset = 4;
    EXPECT_EQ(addtocontain(&e, new Ascii(&e)), 0);
    ASSERT_TRUE(e.parts[0]->isa(Contains::typeinfo));
    Contains* c = static_cast<Contains*>(e.parts[0].get());
    EXPECT_TRUE(c->members[1]->isa(Ascii::typeinfo));  // after: cursor in the right half
    // Inside a record the field goes before or after the active member.
    at(0);
    EXPECT_EQ(addtocontain(&e, new Digit(&e, 16, 1)), 0);
    EXPECT_EQ(c->count, 3);
    EXPECT_TRUE(c->members[0]->isa(Digit::typeinfo));
    EXPECT_EQ(c->members[0]->filebytes, 1);
    // A record that no longer fits the line is refused and left as it was.
    std::string before = shape();
    e.fits = false;
    Ascii* extra = new Ascii(&e);
    EXPECT_EQ(addtocontain(&e, extra), -1);
    delete extra;
    EXPECT_EQ(shape(), before);
}

}  // namespace
