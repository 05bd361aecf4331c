// The logic of the procedures that add the further datatypes and of
// bitflagconfig. Each returns the procedure's result (0 done, negative
// refused) after reporting failures on the message line.
#pragma once

class DatatypeEditor;

// addSigned, addFloat, addBitFlags: a new datatype of the kind, handed to
// its configure(0) (the settings dialog that adds it). When configure does
// not add it (cancelled or failed), the new datatype is destroyed.
int addsignedapply(DatatypeEditor* e);
int addfloatapply(DatatypeEditor* e);
int addbitflagsapply(DatatypeEditor* e);
// bitflagconfig: the BitFlags dialog (flag 1) on the innermost datatype
// under the cursor, then the column recomputes; "Only applicable to BitFlags"
// when that is no BitFlags.
int bitflagconfigapply(DatatypeEditor* e);
