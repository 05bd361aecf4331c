// The procedures that reshape the datatype tree of the active column: moving
// activity up and down, wrapping the active datatype into a record or a
// repeat, moving it into the record on its left, taking a level away,
// removing it, and inserting a new datatype next to it. Each works on the
// editor's active column and reports failures on the message line itself;
// FileEditor's procedures of the same names call them. Results follow the
// procedure convention: 0 success, negative failure.
#pragma once

class DatatypeEditor;
class ScreenPart;

// Make the member under the cursor active.
int downlevel(DatatypeEditor* e);
// Make the parent of the active datatype active.
int uplevel(DatatypeEditor* e);
// Wrap the active datatype into a new composed datatype; returns the
// column's recompute result, -1 on failure.
int newcontain(DatatypeEditor* e);
// Repeat the active datatype (asks "Nr ~Repeat").
int repeatcontain(DatatypeEditor* e);
// The step of repeatcontain after the question: repeat the active datatype
// value times (value >= 1).
int repeatcontainapply(DatatypeEditor* e, int value);
// The count repeatcontain proposes: the enclosing repeat's count, else 1.
int repeatcontainproposal(DatatypeEditor* e);
// Move the active datatype into the composed datatype on its left.
int stretchcontain(DatatypeEditor* e);
// Remove one composed level around or at the active datatype.
int levelout(DatatypeEditor* e);
// Remove the active datatype.
int removemode(DatatypeEditor* e);
// Insert m next to the active datatype. On failure (-1) m is not owned by
// the tree and the caller destroys it.
int addtocontain(DatatypeEditor* e, ScreenPart* m);
// The adding step for a new datatype d: as a field next to the active
// datatype (asfield) or as a new active column at the end. -1 on failure,
// d then belongs to the caller again.
int adddatatype(DatatypeEditor* e, ScreenPart* d, int asfield);
