// Registration of the filters built on the chain besides Reverse, in list
// order: "Backward", "Skip", "Duplicate", "Translate", "Bitfield". The file
// belongs to the engineer of those filters; it registers what exists so far.
#include "datatypes/registry.h"

void registerfurtherfilters() {}
