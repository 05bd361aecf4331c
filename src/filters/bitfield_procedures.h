// The logic of the bitfield procedures: making a bitfield record around the
// datatype under the cursor, and changing the bits of the field under the
// cursor. bitfieldapply and changebitsstep are declared with BitContain,
// whose configure runs them.
#pragma once

#include "filters/bit_contain.h"

// changebitfield: clears the message line and runs the change-bits step;
// "Not a bitfield" when the datatype under the cursor has no Bitfield.
int changebitfield(DatatypeEditor* e);
