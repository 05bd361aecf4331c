// Adding the further datatypes, and bitflagconfig.
#include "datatypes/add_datatype_procedures.h"

#include "datatypes/bit_flags.h"
#include "datatypes/floating.h"
#include "datatypes/signed.h"

// True when d is in the editor's tree: a column or below one.
static bool intree(DatatypeEditor* e, ScreenPart* d) { return e->columnindex(d->root()) >= 0; }

// configure(0) adds d when the user confirms; otherwise d is still ours.
static int addnew(DatatypeEditor* e, ScreenPart* d) {
    int r = d->configure(0);
    if (!intree(e, d)) delete d;
    return r;
}

int addsignedapply(DatatypeEditor* e) { return addnew(e, new Signed(e)); }
int addfloatapply(DatatypeEditor* e) { return addnew(e, new Float(e)); }
int addbitflagsapply(DatatypeEditor* e) { return addnew(e, new BitFlags(e)); }

int bitflagconfigapply(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    int co, bo;
    ScreenPart* d = column ? column->leafat(co, bo, column->pos) : nullptr;
    auto* b = dynamic_cast<BitFlags*>(d);
    if (!b) {
        e->message("Only applicable to BitFlags");
        e->bell();
        return -1;
    }
    int r = b->configure(1);
    column->recompute();
    return r;
}
