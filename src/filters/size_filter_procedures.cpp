// Adding Duplicate, Skip and Backward to the datatype under the cursor.
#include "filters/size_filter_procedures.h"

#include <memory>

#include "datatypes/screen_part.h"
#include "filters/backward.h"
#include "filters/conf_text.h"
#include "filters/duplicate.h"
#include "filters/filter_chain.h"
#include "filters/skip.h"

static ScreenPart* cursordatatype(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    if (!column) return nullptr;
    int co, bo;
    return column->leafat(co, bo, column->pos);
}

int duplicateapply(DatatypeEditor* e, const char* answer) {
    if (!answer) {
        e->message("Cancelled");
        return -1;
    }
    bool ok;
    int n = confdecimal(answer, ok);
    if (n < 2) {
        e->messagef("User Error: %d smaller then 2", n);
        return -1;
    }
    ScreenPart* d = cursordatatype(e);
    if (!d) return -1;
    int b = d->screenbytes();
    if (b % n != 0) {
        d->makelabel();
        e->messagef("User Error: %d (sizeof %s) not divisible by %d", b, d->labeltext, n);
        return -1;
    }
    Duplicate* dup = new Duplicate(b, n);
    if (dup->isfailed()) {
        delete dup;
        e->message("Error adding add");
        return -1;
    }
    addfilteratcursor(e, dup);
    e->redraw();
    return 0;
}

int addskipapply(DatatypeEditor* e, const char* aftertext, const char* skiptext) {
    ScreenPart* d = cursordatatype(e);
    if (!d) return -1;
    bool ok1, ok2;
    int after = confdecimal(aftertext, ok1);
    int skip = confdecimal(skiptext, ok2);
    Skip* s = new Skip(d->screenbytes(), ok1 ? after : 0, ok2 ? skip : -1);
    if (s->isfailed()) {
        delete s;
        e->message("Can't add filter");
        e->redraw();
        return 1;
    }
    int r = addfilteratcursor(e, s);
    e->needlayout = true;
    if (r < 0) {
        e->message("Unknown error");
        return -1;
    }
    return 0;
}

int backwardapply(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    ScreenPart* a = column ? column->activedatatype() : nullptr;
    if (!a || a->filters.empty()) {
        e->message("No filter to backward present");
        return -1;
    }
    Backward* b = new Backward(a->filters.back()->clone());
    // A copy of the filter goes back when the Backward cannot take its place.
    std::unique_ptr<Filter> restore(a->filters.back()->clone());
    if (a->removelastfilter() != 0) {
        delete b;
        e->message("Unknown error");
        return -1;
    }
    int r = addfilteratcursor(e, b);
    if (r >= 0) {
        a->setscreenbytes(a->filebytes);
    } else {
        a->addfilter(restore.release());
    }
    column->recompute();
    e->needlayout = true;
    if (r < 0) {
        e->message("Unknown error");
        return -1;
    }
    e->message("Filter backwarded");
    return 0;
}
