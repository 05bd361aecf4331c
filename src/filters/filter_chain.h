// Editor-level operations on filter chains: adding a filter to the datatype under the cursor, the byte-order toggle,
// and the logic of the procedures reorderunit and rmlastfilter.
#pragma once

class DatatypeEditor;
class Filter;
class ScreenPart;

// Adds f to the datatype under the cursor of the active column, then
// recomputes the column; when that fails the filter is removed again. Returns
// the column's recompute result, or -1 (f destroyed in every failure).
int addfilteratcursor(DatatypeEditor* e, Filter* f);

// Adds a byte-order reversal (unit 1) to d, or removes it when d's last
// filter is one. Returns 0, or -1 when d's sizes refuse the change.
int togglebyteorder(ScreenPart* d);

// The step of reorderunit after the dialog: add a Reverse of the given unit
// to the datatype under the cursor. Returns 0 when done, 1 when the unit is
// refused (message shown, the dialog comes back), -1 when there is no
// datatype under the cursor ("Strange subpart").
int reorderunitapply(DatatypeEditor* e, int unit);
// The datatype under the cursor reorderunit works on; null (with "Strange
// subpart" and the bell) when none.
ScreenPart* reorderunittarget(DatatypeEditor* e);

// The procedure rmlastfilter: 0, -1 (no filters), -2 (sizes refuse), -3
// (the filter refuses to go).
int rmlastfilter(DatatypeEditor* e);
