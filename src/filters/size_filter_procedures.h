// The logic of the procedures that add Duplicate, Skip and Backward to the
// datatype under the cursor. The questions (the line input of duplicate, the
// dialog of addskip) belong to the user interface; these are the steps after
// them. Each reports its failures on the message line and returns the
// procedure's result: 0 done, -1 refused.
#pragma once

class DatatypeEditor;

// duplicate, after "Duplicate how many times? " was answered with answer
// (null: cancelled).
int duplicateapply(DatatypeEditor* e, const char* answer);
// addskip, after its dialog gave the two entries. 0 done, -1 failed, 1 when
// the values are refused ("Can't add filter") and the dialog comes back.
int addskipapply(DatatypeEditor* e, const char* after, const char* skip);
// backward: reverse the direction of the last filter of the active datatype.
int backwardapply(DatatypeEditor* e);
