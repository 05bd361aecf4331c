// Making bitfield records and changing the bits of their fields.
#include "filters/bitfield_procedures.h"

#include <cstdio>
#include <cstdlib>

#include "filters/bitfield.h"
#include "filters/conf_text.h"

// The innermost datatype under the cursor of the active column and its
// parent (null for the column).
static ScreenPart* cursorleaf(DatatypeEditor* e, ScreenPart*& parent) {
    parent = nullptr;
    ScreenPart* cur = e->activecolumn();
    if (!cur) return nullptr;
    int p = cur->pos;
    for (;;) {
        int co = 0, bo = 0;
        ScreenPart* m = cur->memberat(co, bo, p);
        if (!m || m == cur) return cur;
        parent = cur;
        cur = m;
        p -= co;
    }
}

static Bitfield* firstbitfield(ScreenPart* d) {
    if (!d) return nullptr;
    for (auto& f : d->filters)
        if (auto* b = dynamic_cast<Bitfield*>(f.get())) return b;
    return nullptr;
}

int bitfieldapply(DatatypeEditor* e) {
    ScreenPart* p;
    ScreenPart* s = cursorleaf(e, p);
    if (!s) return -1;
    e->messagef("Bitfield around %s. Add more fields in the usual way.", s->type()->name);
    int b = s->filebytes;
    BitContain* c = new BitContain(e);
    Bitfield* f = new Bitfield(8 * b, b);
    f->removable = 0;
    c->bitfieldindex = c->endfilter();
    if (c->addfilter(f) < 0) {
        delete c;
        return -1;
    }
    int index = -1;
    auto* ps = dynamic_cast<HasSub*>(p);
    if (ps)
        for (int i = 0; i < ps->count; ++i)
            if (ps->member(i) == s) index = i;
    // Take s out of its place first: the record will own it.
    ScreenPart* old = ps ? ps->replace(c, index) : e->replacecolumn(c, -1);
    if (old != s) {
        // Nothing was replaced as expected: put things back.
        if (ps && old) ps->replace(old, index);
        else if (!ps && old) e->replacecolumn(old, -1);
        c->parent = nullptr;
        delete c;
        return -1;
    }
    if (c->insert(s, 0) < 0) {
        if (ps) ps->replace(s, index);
        else e->replacecolumn(s, -1);
        delete c;
        return -1;
    }
    c->recompute();
    c->sync();
    e->activecolumn()->recompute();
    e->needlayout = true;
    return 0;
}

int changebitsstep(DatatypeEditor* e, bool viaconfigure) {
    ScreenPart* p;
    ScreenPart* s = cursorleaf(e, p);
    if (!s) return -2;
    ScreenPart* d = nullptr;
    Bitfield* b = nullptr;
    if (viaconfigure && (b = firstbitfield(s))) {
        d = s;
        if (s->isa(HasSub::typeinfo)) s->cursormoved(s->pos);
    } else if ((b = firstbitfield(p))) {
        d = p;
    } else if ((b = firstbitfield(s))) {
        d = s;
    }
    if (!b) return -2;
    int a = 0;
    if (auto* h = dynamic_cast<HasSub*>(d)) a = h->active;
    char text[48];
    std::snprintf(text, sizeof text, "%d", a >= 0 && a < b->fieldcount ? b->bits[a] : 0);
    if (e->promptLine("Bits: ", text, 40, 5) < 0) {
        e->message("Cancelled");
        return -1;
    }
    if (a >= 0 && a < b->fieldcount) {
        const char* t = text;
        bool ok;
        b->setbits(a, confdecimal(t, ok));
    }
    d->recompute();
    e->activecolumn()->recompute();
    e->needlayout = true;
    return 0;
}

int changebitfield(DatatypeEditor* e) {
    e->message("");
    int r = changebitsstep(e, false);
    if (r == -2) {
        e->message("Not a bitfield");
        return -1;
    }
    return r;
}
