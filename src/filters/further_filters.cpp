// Registration of the filters built on the chain besides Reverse, in list
// order: "Backward", "Skip", "Duplicate", "Translate", "Bitfield".
#include "datatypes/registry.h"
#include "filters/backward.h"
#include "filters/bitfield.h"
#include "filters/duplicate.h"
#include "filters/skip.h"
#include "filters/translate.h"

void registerfurtherfilters() {
    registerfilter("Backward", Backward::make);
    registerfilter("Skip", Skip::make);
    registerfilter("Duplicate", Duplicate::make);
    registerfilter("Translate", Translate::make);
    registerfilter("Bitfield", Bitfield::make);
}
