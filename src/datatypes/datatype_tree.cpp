// The procedures that reshape the datatype tree of the active column. Every
// change is followed by the column's recompute; a failing recompute makes the
// procedure put the tree back as it was.
#include "datatypes/datatype_tree.h"

#include <cstdlib>
#include <cstring>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"

// Gives null for a null pointer as well as for another kind, so callers can pass a->parent without
// testing it first. Repeat and Contains both pass this test; the two helpers below tell them
// apart.
static HasSub* hassub(ScreenPart* d) {
    return d && d->isa(HasSub::typeinfo) ? static_cast<HasSub*>(d) : nullptr;
}
static Contains* contains(ScreenPart* d) {
    return d && d->isa(Contains::typeinfo) ? static_cast<Contains*>(d) : nullptr;
}
static Repeat* repeat(ScreenPart* d) {
    return d && d->isa(Repeat::typeinfo) ? static_cast<Repeat*>(d) : nullptr;
}

// The active datatype of the column, found by the cursor descent; on the way
// every composed datatype's active index is set to the member the descent
// passes through. The procedures below use active as "the place of the
// active datatype" (replace, detach, setrepeat, the field index), which is
// only right when it names that member: after a change of the tree it may
// still name another one until the cursor moves.
static ScreenPart* activepath(ScreenPart* column) {
    ScreenPart* x = column;
    // rel is the cursor position counted from the start of x. Going down into a member that starts
    // at co subtracts co: position 14 in the column is position 4 in a member starting at 10.
    int rel = column->pos;
    for (;;) {
        int co = 0, bo = 0;
        ScreenPart* m = x->memberat(co, bo, rel);
        HasSub* h = hassub(x);
        if (!m || m == x || !h) return x;
        if (Repeat* r = repeat(x)) {
            // A Repeat has one sub, so its active is the number of the repetition under the
            // cursor. With a sub 2 wide and a gap of 1, s is 3 and a copy starting at 6 gives 6 /
            // 3 = 2, the third one. The test on s keeps the division from a zero.
            int s = r->sub->width + r->sub->apart;
            h->active = s > 0 ? co / s : 0;
        } else {
            for (int i = 0; i < h->count; ++i)
                if (h->member(i) == m) h->active = i;
        }
        rel -= co;
        x = m;
    }
}

// Run after a change of level, so that the label is built from the new active datatype; the flag
// tells the rest of the program that it changed.
static void relabel(ScreenPart* column) {
    column->makelabel();
    labelchanged = true;
}

int downlevel(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    if (!hassub(column)) {
        e->message("No composed datatype");
        return -1;
    }
    HasSub* a = hassub(column->activedatatype());
    if (!a) {
        e->bell();
        relabel(column);
        return -1;
    }
    a->cursormoved(a->pos);
    int co, bo;
    ScreenPart* m = a->memberat(co, bo, a->pos);
    if (!m) {
        e->message("System Error: no child");
        e->bell();
        return -1;
    }
    // An active of -1 means that the datatype itself is meant and none of its members. Going down
    // thus stops at m, one level deeper, even when m has members of its own.
    if (HasSub* h = hassub(m)) h->active = -1;
    relabel(column);
    return 0;
}

int uplevel(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    if (!hassub(column)) {
        e->message("No composed datatype");
        return -1;
    }
    // p stays one level behind x during the descent, so at the end x is the active datatype and p
    // its parent. p is null when the descent did not leave the column.
    ScreenPart *x = column, *p = nullptr;
    int rel = column->pos;
    for (;;) {
        int co = 0, bo = 0;
        ScreenPart* m = x->memberat(co, bo, rel);
        if (!m || m == x) break;
        rel -= co;
        p = x;
        x = m;
    }
    if (x == column) {
        e->bell();
    } else if (!p) {
        e->message("System error: no grandparent");
        e->bell();
        return -1;
    } else if (!hassub(p)) {
        e->message("System error: leaf grandparent??");
        e->bell();
        return -1;
    } else {
        // With its active index cleared, the parent itself becomes the active datatype. When the
        // column is already the active one, the branch above just rings the bell.
        hassub(p)->active = -1;
        p->makelabel();
    }
    relabel(column);
    return 0;
}

int newcontain(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    if (!column) return -1;
    ScreenPart* a = activepath(column);
    // The parent is kept before the insert for two uses: to undo a failed insert, and to find the
    // place where the new record must go once a sits inside it.
    ScreenPart* parent = a->parent;
    Contains* c = new Contains(e);
    if (c->insert(a, -1) < 0) {
        a->parent = parent;
        e->messagef("Creating composed around %s failed", a->type()->name);
        delete c;
        return -1;
    }
    if (parent)
        hassub(parent)->replace(c, -1);
    else
        e->replacecolumn(c, e->activepart);
    e->needlayout = true;
    e->messagef("Made composed around %s", a->type()->name);
    // The column is fetched again because the new record may itself have become the column.
    return e->activecolumn()->recompute();
}

// Needs an active column, which repeatcontain checks before calling. The number comes from the
// active Repeat or from the one directly around the active datatype; without either, or for a
// value below 1, it is 1.
int repeatcontainproposal(DatatypeEditor* e) {
    ScreenPart* a = activepath(e->activecolumn());
    ScreenPart* p = repeat(a) ? a : a->parent;
    if (Repeat* r = repeat(p)) return r->setrepeat(-1) < 1 ? 1 : r->setrepeat(-1);
    return 1;
}

int repeatcontain(DatatypeEditor* e) {
    if (!e->activecolumn()) return -1;
    char text[24];
    std::snprintf(text, sizeof text, "%d", repeatcontainproposal(e));
    for (;;) {
        if (e->promptLine("Nr ~Repeat", text, 20, 6) < 0) {
            e->bell();
            return -1;
        }
        // Text without a leading number gives 0 from atoi, so it is asked again just like zero or
        // a negative number. The loop ends with a positive number or when the prompt is cancelled.
        int value = std::atoi(text);
        if (value > 0) return repeatcontainapply(e, value);
    }
}

// A Repeat that setrepeat made around a is taken out again: a back in its
// place in c, the repeat destroyed.
static void unwraprepeat(Contains* c, ScreenPart* a) {
    // When the active place does not hold a Repeat around a, setrepeat wrapped nothing and there
    // is nothing to undo. Otherwise a is detached before the repeat is deleted, so that it
    // outlives its wrapper.
    Repeat* r = repeat(c->member(c->active));
    if (!r || r->sub != a) return;
    r->detach(0);
    c->replace(a, c->active);
    delete r;
}

// The column is redrawn with the cursor back on the item it was on.
static int repeatdone(DatatypeEditor* e, int64_t offset, bool layout) {
    if (layout) e->needlayout = true;
    e->redraw();
    e->gotooffset(offset);
    return 0;
}

// Three cases: a Repeat at or directly around the active datatype gets a new count, a member of a
// record is wrapped in a Repeat, and a column without a parent first gets a record to hold that
// Repeat. Success returns from inside its case; a failed case undoes its change and falls through
// to the common end.
int repeatcontainapply(DatatypeEditor* e, int value) {
    ScreenPart* column = e->activecolumn();
    if (!column || value < 1) return -1;
    ScreenPart* a = activepath(column);
    ScreenPart* p = repeat(a) ? a : a->parent;
    // Taken before the change, because a new count alters the widths and the same screen position
    // could then show another item.
    int64_t offset = e->cursoritemoffset();
    if (Repeat* r = repeat(p)) {
        int old = r->count;
        r->setrepeat(value);
        if (column->recompute() > 0) return repeatdone(e, offset, true);
        r->setrepeat(old);
    } else if (Contains* c = contains(p)) {
        c->setrepeat(value);
        if (column->recompute() > 0) return repeatdone(e, offset, true);
        unwraprepeat(c, a);
    } else if (!p) {
        // Built from the inside out: a into the record, the Repeat around a, the record into the
        // column's place. The undo runs the other way, and the record must have let go of a before
        // it is deleted.
        Contains* c = new Contains(e);
        if (c->insert(a, -1) >= 0) {
            c->setrepeat(value);
            e->replacecolumn(c, e->activepart);
            if (c->recompute() > 0) return repeatdone(e, offset, true);
            unwraprepeat(c, a);
            c->detach(0);
            e->replacecolumn(a, e->activepart);
        }
        a->parent = nullptr;
        delete c;
    }
    // The tree has its old shape again here, but the failed attempt may have left changed sizes
    // behind, so they are computed anew before the redraw.
    column = e->activecolumn();
    column->recompute();
    e->bell();
    e->redraw();
    e->message("Filter or so in the way");
    return -1;
}

int stretchcontain(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    ScreenPart* a = activepath(column);
    const char* refusal = nullptr;
    Contains* p = contains(a->parent);
    Contains* left = nullptr;
    // activepath has just set this index, so it names the place of a in p. It must be at least 1
    // for a left sibling to exist.
    int i = p ? p->active : 0;
    if (!a->parent)
        refusal = "No parent found";
    else if (!p)
        refusal = "Parent not composed";
    else if (i <= 0)
        refusal = "No left sibling";
    else if (!(left = contains(p->member(i - 1))))
        refusal = "Left sibling isn't a composed";
    // All refusals are settled before the tree is touched, so this exit has nothing to undo.
    if (refusal) {
        e->message(refusal);
        e->bell();
        return -1;
    }
    // a leaves its old parent before it enters the left record. i stays valid as the place to put
    // it back, since nothing else in p moves.
    p->detach(i);
    bool inserted = left->insert(a, -1) >= 0;
    if (inserted && column->recompute() > 0) {
        e->needlayout = true;
        e->message("added to left composed");
        return 0;
    }
    if (inserted) left->detach(-1);
    p->insert(a, i);
    return column->recompute();
}

// levelout of a composed column with a single member: the member becomes the
// column.
static int leveloutcolumn(DatatypeEditor* e, HasSub* p) {
    // p can also be a Repeat, whose count is its number of repetitions: a Repeat column that
    // repeats more than once is refused here too.
    if (p->count > 1) {
        e->bell();
        e->message("Too many members");
        return -1;
    }
    ScreenPart* m = p->member(0);
    if (!m) {
        e->bell();
        e->message("Leaving out failed");
        return -1;
    }
    if (repeat(m)) {
        e->bell();
        e->message("Repeat child should be leveled out first");
        return -1;
    }
    e->messagef("Leveled out %s", p->type()->name);
    // The member is detached first so that it survives the delete: replacecolumn hands back the
    // old column, which is p, and the caller has to destroy it.
    p->detach(0);
    delete e->replacecolumn(m, e->activepart);
    m->recompute();
    e->needlayout = true;
    return 0;
}

// p must have given up its members by now, as it is destroyed here. Its name is read before that.
static int leveledout(DatatypeEditor* e, ScreenPart* p) {
    e->messagef("Leveled out %s", p->type()->name);
    delete p;
    e->needlayout = true;
    return 0;
}

// p a Repeat inside q: p's sub takes p's place (inside a Repeat q the counts
// multiply).
static int leveloutrepeat(DatatypeEditor* e, Repeat* p, HasSub* q, ScreenPart* column) {
    Repeat* outer = repeat(q);
    // A Repeat of 3 around a Repeat of 4 becomes one Repeat of 12. The product is taken in 64 bits
    // and checked against maxitembytes before it is stored in the 32-bit count.
    int64_t product = outer ? static_cast<int64_t>(outer->count) * p->count : 0;
    if (outer && product > maxitembytes) {
        e->message("Leaving out failed");
        return column->recompute();
    }
    // The active index of a Repeat counts repetitions, so the sub is addressed as 0; in a record
    // the active index is the place of p.
    int index = outer ? 0 : q->active;
    ScreenPart* s = p->detach(0);
    q->replace(s, index);
    int oldcount = outer ? outer->count : 0;
    if (outer) outer->count = static_cast<int32_t>(product);
    if (column->recompute() > 0) return leveledout(e, p);
    // Undone in reverse: the old count, then s back into p, then p back into q. p was kept alive
    // until the recompute succeeded for this.
    if (outer) outer->count = oldcount;
    p->replace(s, 0);
    q->replace(p, index);
    e->message("Leaving out failed");
    return column->recompute();
}

// p a Contains inside a Contains q: p's members take p's place in q.
static int leveloutrecord(DatatypeEditor* e, Contains* p, Contains* q, ScreenPart* column) {
    int b = q->active, n = p->count;
    if (n < 1 || b < 0) {
        e->bell();
        e->message("Leaving out failed");
        return column->recompute();
    }
    // The members are held here in their order while they belong to neither record. With q = A, p,
    // D and p = x, y, z, b is 1: x replaces p, y and z go in at 2 and 3, and q becomes A, x, y, z,
    // D.
    std::vector<ScreenPart*> moved;
    while (p->count > 0) moved.push_back(p->detach(0));
    q->replace(moved[0], b);
    int inserted = 1;
    for (; inserted < n; ++inserted)
        if (q->insert(moved[inserted], b + inserted) < 0) break;
    if (inserted == n && column->recompute() > 0) return leveledout(e, p);
    // Taken out from the back, so that the lower indexes stay right. The first member stays until
    // p replaces it; then p gets back all n members, including those that were not inserted.
    for (int j = inserted - 1; j >= 1; --j) q->detach(b + j);
    q->replace(p, b);
    for (int j = 0; j < n; ++j) p->insert(moved[j], j);
    e->message("Failt");
    return column->recompute();
}

int levelout(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    HasSub* p = hassub(activepath(column));
    if (!p) {
        e->bell();
        e->message("Can only levelout modes with children");
        return -1;
    }
    if (p == column) return leveloutcolumn(e, p);
    HasSub* q = hassub(p->parent);
    if (q && repeat(p) && (repeat(q) || contains(q))) return leveloutrepeat(e, repeat(p), q, column);
    // A Repeat holds a single sub, so a record inside one can be dissolved only when it has no
    // more than one member.
    if (q && contains(p) && repeat(q)) {
        if (p->count > 1) {
            e->bell();
            e->message("Can't put more then one not without composed in repeat");
            return -1;
        }
        ScreenPart* m = p->detach(0);
        if (m) {
            q->replace(m, 0);
            if (column->recompute() > 0) return leveledout(e, p);
            q->replace(p, 0);
            contains(p)->insert(m, 0);
        }
        e->message("Leaving out failed");
        e->bell();
        return column->recompute();
    }
    if (q && contains(p) && contains(q)) return leveloutrecord(e, contains(p), contains(q), column);
    e->messagef("Don't know what to do with %s", p->parent ? p->parent->type()->name : "");
    e->bell();
    return -1;
}

namespace {
// The answer of one removal step on a datatype x.
enum class Removal { keep, put, remove };
}  // namespace

// Removes the active datatype below x; on Removal::put, *y is to take x's
// place.
static Removal removestep(ScreenPart* x, ScreenPart** y) {
    HasSub* h = hassub(x);
    // The descent ends at a leaf or at a composed datatype without an active member: that one is
    // to be removed, and the caller one level up does it.
    if (!h || !h->hasactive()) return Removal::remove;
    ScreenPart* m = h->member(h->active);
    ScreenPart* replacement = nullptr;
    switch (removestep(m, &replacement)) {
    case Removal::keep:
        h->recompute();
        return Removal::keep;
    case Removal::put:
        h->replace(replacement, h->active);
        delete m;
        h->recompute();
        return Removal::keep;
    case Removal::remove: break;
    }
    // The member m has to go. A Repeat cannot stand without its sub, so it asks to be removed as
    // well, and the question moves one level up.
    Contains* c = contains(x);
    if (!c) return Removal::remove;
    // Null means that c goes away too, c itself means that it stays with the members left, and
    // another datatype is passed up to take the place of c.
    ScreenPart* r = c->remove(c->active);
    if (!r) return Removal::remove;
    if (r == c) {
        c->recompute();
        return Removal::keep;
    }
    *y = r;
    return Removal::put;
}

int removemode(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    if (!column) return -1;
    int64_t offset = e->cursoritemoffset();
    ScreenPart* a = activepath(column);
    int d = a->filebytes;
    // The ancestors are asked to shrink before anything is removed, so a filter that cannot follow
    // stops the removal. If a takes 4 of its parent's 12 bytes, the parent is asked for 8.
    for (ScreenPart* x = a->parent; x; x = x->parent) {
        int old = x->filebytes, wanted = x->screenbytes() - d;
        int r = x->setscreenbytes(wanted);
        // A record that shrinks to nothing goes away with its member.
        if (r < 0 || (r == 0 && wanted != 0)) {
            x->recompute();
            e->message("Filter is in the way");
            return -1;
        }
        // The loss in file bytes is worked out anew for the next level, because filters can make
        // it differ from the loss in screen bytes.
        d = old - r;
    }
    ScreenPart* y = nullptr;
    Removal what = removestep(column, &y);
    e->needlayout = true;
    if (what == Removal::remove) {
        e->parts.erase(e->parts.begin() + e->activepart);
        // The editor keeps at least one column, so an Ascii one replaces the last. This case
        // returns -1 although the datatype was removed.
        if (e->parts.empty()) {
            e->parts.emplace_back(new Ascii(e));
            e->activepart = 0;
            e->message("Removed last datatype, so to ascii");
            e->bell();
            return -1;
        }
        // After the last of three columns is erased, activepart 2 is past the end and becomes 1.
        if (e->activepart >= static_cast<int>(e->parts.size()))
            e->activepart = static_cast<int>(e->parts.size()) - 1;
    } else if (what == Removal::put) {
        delete e->replacecolumn(y, e->activepart);
    }
    e->gotooffset(offset);
    return 0;
}

// Index at which addtocontain puts m inside the record p around a'.
static int fieldindex(DatatypeEditor* e, Contains* p, ScreenPart* a) {
    int f = p->pos - a->pos >= a->width / 2 ? 1 : 0;
    int i = p->active;
    // Without an active member the last one is used: with 3 members the index is 2 or 3, before or
    // after it.
    if (i < 0) return p->count + f - 1;
    // For a width of 1, half the width is 0, which leaves no left half to point at. The start of a
    // line therefore stands for a place before the first field.
    if (a->width == 1 && i == 0 && e->cursoroffset % e->bytesperline == 0) return 0;
    return i + f;
}

// The first member i >= 1 starting after character p, else the end.
static int indexafter(Contains* c, int p) {
    if (c->count == 0 || p < 0) return 0;
    int co, bo;
    // With members starting at 0, 5 and 9 and p = 6, the start at 5 is passed over and 9 gives
    // index 2.
    for (int i = 1; i < c->count; ++i) {
        c->memberoffsets(i, co, bo);
        if (co > p) return i;
    }
    return c->count;
}

// m is in container at index: keep it when the column still fits.
static int keepinserted(DatatypeEditor* e, Contains* container, int index) {
    ScreenPart* column = e->activecolumn();
    // Two tests must pass: the sizes of the whole column must work out, and the window must still
    // have room for a line. On failure m is detached but not deleted, so it stays with the caller.
    if (column->recompute() < 1) {
        container->detach(index);
        column->recompute();
        return -1;
    }
    if (e->computebytesperline() > 0) {
        e->needlayout = true;
        e->redraw();
        return 0;
    }
    container->detach(index);
    column->recompute();
    return -1;
}

// The column is a plain datatype: a new record holds it and m.
static int wrapcolumn(DatatypeEditor* e, ScreenPart* column, ScreenPart* m) {
    bool atlinestart = column->width == 1 && e->cursoroffset % e->bytesperline == 0;
    // In a column 8 wide, positions 0 to 3 put m before it and 4 to 7 behind it. The column goes
    // into the record first, so 0 and 1 are both valid places.
    int index = column->pos >= column->width / 2 && !atlinestart ? 1 : 0;
    Contains* c = new Contains(e);
    if (c->insert(column, -1) < 0) {
        column->parent = nullptr;
        delete c;
        return -1;
    }
    if (c->insert(m, index) < 0) {
        c->detach(-1);
        column->parent = nullptr;
        delete c;
        return -1;
    }
    e->replacecolumn(c, e->activepart);
    // A record the window cannot show would make the layout give up columns:
    // the column goes back as it was instead.
    if (e->computebytesperline() <= 0) {
        // Both members leave the record before it is deleted: the column lives on in the editor
        // and m still belongs to the caller.
        e->replacecolumn(column, e->activepart);
        c->detach(index);
        c->detach(-1);
        delete c;
        return -1;
    }
    e->needlayout = true;
    e->redraw();
    return 0;
}

int addtocontain(DatatypeEditor* e, ScreenPart* m) {
    ScreenPart* column = e->activecolumn();
    if (!column) return -1;
    ScreenPart* a = activepath(column);
    ScreenPart* p = a->parent;
    // There is no room beside the sub of a Repeat, so the search climbs until a is the outermost
    // of the nested Repeats and p the record around it, if there is one.
    while (repeat(p)) {
        a = p;
        p = p->parent;
    }
    if (p && !contains(p)) {
        e->message("System error: inconsistent addtocontain");
        return -1;
    }
    if (!p && !contains(a)) return wrapcolumn(e, a, m);
    Contains* container = p ? contains(p) : contains(a);
    int index = p ? fieldindex(e, container, a) : indexafter(container, container->pos);
    // insert returns the place m really got, and keepinserted needs that one to take it out again.
    index = container->insert(m, index);
    if (index < 0) return -1;
    return keepinserted(e, container, index);
}

int adddatatype(DatatypeEditor* e, ScreenPart* d, int asfield) {
    if (d->filebytes <= 0) return -1;
    if (asfield) {
        int64_t offset = e->cursoritemoffset();
        int r = addtocontain(e, d);
        e->gotooffset(offset);
        return r;
    }
    // The column is added before the test, because the line is computed from the columns the
    // editor holds.
    e->parts.emplace_back(d);
    if (e->computebytesperline() > 0) {
        // activepart still names the old column here, so its position is saved and moved past its
        // last character before the new column becomes active.
        if (ScreenPart* old = e->activecolumn()) {
            old->savedpos = old->pos;
            old->pos = old->width;
        }
        e->activepart = static_cast<int>(e->parts.size()) - 1;
        e->needlayout = true;
        return 0;
    }
    // Released before the pop, which would otherwise destroy d: after a failure it still belongs
    // to the caller.
    e->parts.back().release();
    e->parts.pop_back();
    return -1;
}
