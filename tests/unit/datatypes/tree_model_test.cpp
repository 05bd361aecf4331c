// Random sequences of the tree procedures, size, base and filter changes and
// typing, with the cursor anywhere: after every step each column is a
// consistent tree (parent links, member counts, a successful recompute),
// shows an item's text again after parsing it, and writes out and reads back
// to the same text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/datatype_file.h"
#include "datatypes/datatype_tree.h"
#include "datatypes/digit.h"
#include "datatypes/empty.h"
#include "filters/filter_chain.h"
#include "filters/reverse.h"
#include "harness/fake_editor.h"

namespace {

// The text of an item parsed back into its bytes shows the same text again.
void checkformatparse(ScreenPart* d, const std::vector<unsigned char>& file) {
    // Repeats multiply sizes, so an item can grow large over many steps; oversized and empty items
    // are skipped to keep the buffers small.
    if (d->filebytes <= 0 || d->filebytes > 256 || d->width > 4096) return;
    std::vector<unsigned char> bytes(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 256));
    // formatitem gets exactly filebytes bytes: with a 64-byte file, a 100-byte item is padded with
    // 36 bytes of 0x41, and a 1-byte item keeps only the first.
    bytes.resize(static_cast<std::size_t>(d->filebytes), 0x41);
    std::string first(static_cast<std::size_t>(d->width), '?'), second = first;
    d->formatitem(bytes.data(), first.data());
    int n = d->width;
    // Parsing goes into the same buffer, so bytes the parser leaves alone keep their values. Text
    // is compared, not bytes.
    d->parseitem(first.data(), bytes.data(), n);
    d->formatitem(bytes.data(), second.data());
    EXPECT_EQ(second, first);
}

// Checks the links below d; returns the number of datatypes in the tree.
int checktree(ScreenPart* d, ScreenPart* parent) {
    EXPECT_EQ(d->parent, parent);
    int n = 1;
    if (d->isa(Contains::typeinfo)) {
        Contains* c = static_cast<Contains*>(d);
        EXPECT_EQ(c->count, static_cast<int>(c->members.size()));
        for (ScreenPart* m : c->members) n += checktree(m, c);
    } else if (d->isa(Repeat::typeinfo)) {
        Repeat* r = static_cast<Repeat*>(d);
        EXPECT_NE(r->sub, nullptr);
        // EXPECT_NE does not stop the walk, so a null sub has to be skipped here.
        if (r->sub) n += checktree(r->sub, r);
    }
    return n;
}

ScreenPart* newleaf(DatatypeEditor* e, std::mt19937& rng) {
    switch (rng() % 3) {
    case 0: return new Ascii(e);
    // Bases run from 2 to 36 and sizes from 1 to 4 bytes.
    case 1: return new Digit(e, 2 + static_cast<int>(rng() % 35), 1 + static_cast<int>(rng() % 4));
    default: return new Empty(e, 1 + static_cast<int>(rng() % 3), "#");
    }
}

// One random procedure at a random cursor position; returns its name.
const char* step(FakeEditor& e, std::mt19937& rng) {
    if (rng() % 8 == 0 && e.parts.size() > 1) e.activepart = static_cast<int>(rng() % e.parts.size());
    ScreenPart* column = e.activecolumn();
    // A column of width 0 would make the modulo divide by zero, so the cursor then stays on 0.
    int p = column->width > 0 ? static_cast<int>(rng() % static_cast<unsigned>(column->width)) : 0;
    column->pos = p;
    column->cursormoved(p);
    e.cursoroffset = static_cast<int64_t>(rng() % 64);
    // Results of the procedures are mostly ignored: a refusal is a valid outcome, and the caller
    // checks only the state left behind.
    switch (rng() % 16) {
    case 0: downlevel(&e); return "downlevel";
    case 1: uplevel(&e); return "uplevel";
    case 2: newcontain(&e); return "newcontain";
    case 3: repeatcontainapply(&e, 1 + static_cast<int>(rng() % 3)); return "repeatcontain";
    case 4: stretchcontain(&e); return "stretchcontain";
    case 5: levelout(&e); return "levelout";
    case 6: removemode(&e); return "removemode";
    case 7:
    case 8: {
        ScreenPart* m = newleaf(&e, rng);
        // A negative result means the leaf was refused and still belongs to this function;
        // otherwise the tree owns it.
        if (addtocontain(&e, m) < 0) delete m;
        return "addtocontain";
    }
    case 9: {
        int co, bo;
        ScreenPart* d = column->leafat(co, bo, column->pos);
        addfilteratcursor(&e, new Reverse(d->screenbytes(), 1));
        return "addfilteratcursor";
    }
    case 10: rmlastfilter(&e); return "rmlastfilter";
    case 11: {
        // The dialogs change sizes and bases of the active datatype this way.
        ScreenPart* a = column->activedatatype();
        int old = a->setbytes(-1);
        // recompute runs only if the new size was accepted. If the column then no longer computes,
        // the old size goes back and a second recompute renews the totals.
        if (a->setbytes(1 + static_cast<int>(rng() % 5)) > 0 && column->recompute() <= 0 && old > 0) {
            a->setbytes(old);
            column->recompute();
        }
        return "setbytes";
    }
    case 12: {
        ScreenPart* a = column->activedatatype();
        // Bases 0 to 39 go beyond the 2 to 36 that newleaf uses, so unsuitable values are tried
        // too.
        a->setbase(static_cast<int16_t>(rng() % 40));
        column->recompute();
        return "setbase";
    }
    case 13: {
        int co, bo;
        ScreenPart* d = column->leafat(co, bo, column->pos);
        togglebyteorder(d);
        // Toggling twice restores the order, so the second call undoes a change the column cannot
        // take.
        if (column->recompute() <= 0) togglebyteorder(d);
        column->recompute();
        return "togglebyteorder";
    }
    case 14: column->typekey("0123456789abcdefXYZ.#"[rng() % 21]); return "typekey";
    default:
        // At most three columns are kept; with three, this step changes nothing but the cursor.
        if (e.parts.size() < 3) {
            ScreenPart* d = newleaf(&e, rng);
            if (adddatatype(&e, d, 0) < 0) delete d;
        }
        return "adddatatype";
    }
}

// Each seed fixes both the file bytes and the steps, so a failure can be repeated from the seed
// and step in the trace.
TEST(TreeModel, RandomProceduresKeepEveryColumnConsistent) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        FakeEditor e;
        std::mt19937 rng(seed);
        std::vector<unsigned char> file(64);
        for (auto& c : file) c = static_cast<unsigned char>(rng());
        e.setfile(file, 4096);
        // step needs an active column from the start.
        e.addcolumn(new Digit(&e, 16, 2));
        std::string before;
        for (int i = 0; i < 250; ++i) {
            const char* what = step(e, rng);
            ASSERT_FALSE(e.parts.empty());
            ASSERT_GE(e.activepart, 0);
            ASSERT_LT(e.activepart, static_cast<int>(e.parts.size()));
            std::string text = writedatatypestext(&e, true);
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(i) + " " + what +
                         "\nbefore:\n" + before + "after:\n" + text);
            for (auto& d : e.parts) {
                checktree(d.get(), nullptr);
                ASSERT_GT(d->recompute(), 0);
                checkformatparse(d.get(), e.file);
            }
            // The helpers use EXPECT, which lets the loop go on; stopping here keeps the trace on
            // the first step that broke something.
            ASSERT_FALSE(testing::Test::HasFailure());
            FakeEditor copy;
            // The copy holds zeros instead of the random bytes, so equal text also shows that the
            // description does not depend on file contents.
            copy.setfile(std::vector<unsigned char>(64, 0), 4096);
            ASSERT_EQ(readdatatypes(&copy, text.data(), text.size(), false), 0) << copy.lastmessage();
            ASSERT_EQ(writedatatypestext(&copy, true), text);
            // Set only after all checks passed, so a failure shows the last good tree beside the
            // bad one.
            before = text;
        }
    }
}

}  // namespace
