// Every datatype and filter kind, registered once in the order the lists
// show them: the bit-field record first, then the datatypes of
// src/datatypes, then the filters.
#include "datatypes/registry.h"
#include "filters/backward.h"
#include "filters/bit_contain.h"
#include "filters/bitfield.h"
#include "filters/duplicate.h"
#include "filters/kinds.h"
#include "filters/reverse.h"
#include "filters/skip.h"
#include "filters/translate.h"
#include "filters/xor.h"

static ScreenPart* newbitcontain(DatatypeEditor* e) { return new BitContain(e); }

void registerbuiltins() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerdatatype("BitContain", newbitcontain);
    registerdatatypekinds();
    registerfilter("Backward", Backward::make);
    registerfilter("Skip", Skip::make);
    registerfilter("Duplicate", Duplicate::make);
    registerfilter("Translate", Translate::make);
    registerfilter("Bitfield", Bitfield::make);
    registerfilter("Reverse", Reverse::make);
    registerfilter("Xor", Xor::make);
}

const char* kindname(const char* kind) {
    registerbuiltins();
    return filtername(kind);
}
