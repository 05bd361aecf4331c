// Editor-level operations on filter chains: adding a filter to the datatype
// under the cursor, the byte-order toggle, and the logic of the procedures
// reorderunit and rmlastfilter.
#include "filters/filter_chain.h"

#include <memory>

#include "datatypes/screen_part.h"
#include "filters/reverse.h"

static ScreenPart* cursorleaf(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    if (!column) return nullptr;
    int co, bo;
    return column->leafat(co, bo, column->pos);
}

int addfilteratcursor(DatatypeEditor* e, Filter* f) {
    ScreenPart* d = cursorleaf(e);
    if (!d) {
        delete f;
        return -1;
    }
    if (d->addfilter(f) < 0) return -1;
    int r = e->activecolumn()->recompute();
    if (r > 0) return r;
    d->removelastfilter();
    e->activecolumn()->recompute();
    return -1;
}

int togglebyteorder(ScreenPart* d) {
    std::unique_ptr<Filter> r(new Reverse(d->screenbytes(), 1));
    if (!d->filters.empty() && d->filters.back()->equals(r.get()))
        return d->removelastfilter() == 0 ? 0 : -1;
    return d->addfilter(r.release()) > 0 ? 0 : -1;
}

ScreenPart* reorderunittarget(DatatypeEditor* e) {
    ScreenPart* d = cursorleaf(e);
    if (!d) {
        e->message("Strange subpart");
        e->bell();
    }
    return d;
}

int reorderunitapply(DatatypeEditor* e, int unit) {
    ScreenPart* d = reorderunittarget(e);
    if (!d) return -1;
    int b = d->screenbytes();
    if (unit < 1 || unit > b) {
        e->messagef("The unit should be between 1 and %d", b);
        e->bell();
        return 1;
    }
    if (b % unit != 0) {
        e->messagef("%d (number of bytes per item) should be devisiable by it", b);
        e->bell();
        return 1;
    }
    if (d->addfilter(new Reverse(b, unit)) < 0) {
        e->bell();
        e->message("adding reverse failed");
        e->bell();
        return 1;
    }
    ScreenPart* column = e->activecolumn();
    column->makelabel();
    e->screenvalid = false;
    return 0;
}

int rmlastfilter(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    ScreenPart* d = cursorleaf(e);
    auto settle = [&] {
        if (column) {
            column->recompute();
            column->makelabel();
        }
    };
    if (!d || d->filters.empty()) {
        settle();
        e->message("No filters set");
        return -1;
    }
    if (!d->filters.back()->wantaway()) {
        settle();
        e->message("Can't remove filter, not wantaway()");
        return -3;
    }
    if (d->removelastfilter() == 0) {
        d->makelabel();
        settle();
        return 0;
    }
    settle();
    e->message("Can't remove filter. Try change bytes before removing.");
    return -2;
}
