// The logic behind the Translate dialog and selectlabels: the label list a
// user picks from, writing the chosen label's value at the cursor, and
// turning the dialog's assignments into a filter in the datatype's place.
// The dialog and the list selection themselves belong to the user interface.
#pragma once

#include <string>
#include <vector>

class DatatypeEditor;
class ScreenPart;
class Translate;

// One line of the "Select Label" list: the label as the column shows it and
// the label's bytes.
struct LabelLine {
    std::string line;   // at most 34 characters
    std::string label;  // the label bytes (datatype side of d)
};

// The lines for every label of t in d's chain, sorted by byte comparison.
std::vector<LabelLine> labellines(ScreenPart* d, Translate* t);

// selectlabels up to the list: the lines for the active datatype's first
// Translate. Returns 0, or -1 after "Can't find translate filter".
int selectlabelsstart(DatatypeEditor* e, std::vector<LabelLine>& lines);
// selectlabels after the list: writes the value of lines[index] into the item
// under the cursor (inside its record) with undo. 0, or -1 after
// "selectlabel: System Error %d" for an impossible index.
int selectlabelapply(DatatypeEditor* e, const std::vector<LabelLine>& lines, int index);

// One assignment of the dialog: the value bytes and the label bytes, with
// the "%s->%s" line the dialog shows.
struct Assignment {
    std::string value, label, line;
};

// The text of bytes as datatype d shows them: whole items of d, the bytes
// padded with pad to a whole number of items; cut to at most limit
// characters.
std::string shownas(ScreenPart* d, const std::string& bytes, char pad, std::size_t limit);
// The bytes of text as datatype d parses it (whole items, as many as the
// text holds); empty when it gives none.
std::string parsedby(ScreenPart* d, const std::string& text);
// A label's bytes from its text, and its text from its bytes, in the label
// datatype t. A text datatype takes the label whole, whatever its item size
// (a label may be longer than the items so far); any other parses and shows
// whole items of its own.
std::string parsedlabel(ScreenPart* t, const std::string& text);
std::string shownlabel(ScreenPart* t, const std::string& label, std::size_t limit);
// "~Add": the value text parsed by the value datatype f and the label text
// by the label datatype t (parsedlabel), with the line "%s->%s" (at most 33 characters).
// False when either text gives no bytes.
bool makeassignment(ScreenPart* f, ScreenPart* t, const std::string& valuetext,
                    const std::string& labeltext, Assignment& out);
// The working list of the dialog for an existing translation: every pair of
// tr (in its conf order), shown through f and t.
std::vector<Assignment> assignmentsof(Translate* tr, ScreenPart* f, ScreenPart* t);

// changetranslate's first step: the active datatype's Translate whose
// working list the dialog edits; null after "Create new translate with
// starttranslate" when it has none.
Translate* translatetochange(DatatypeEditor* e);

// The "  ~Ok  " step: a new Translate holding every assignment and the
// default text. Null after "Error adding %s" when the filter fails.
Translate* buildtranslate(DatatypeEditor* e, const std::vector<Assignment>& assignments,
                          const std::string& defaulttext);
// The label datatype of the dialog: a clone of d without filters whose
// screenbytes are d's.
ScreenPart* labeldatatype(ScreenPart* d);
// Flag 0: t goes on label datatype lt (owned by the call), which is added as
// a field or a new column. Returns 0, or -1 after "Adding  failt".
int addtranslation(DatatypeEditor* e, ScreenPart* lt, Translate* t, bool asfield);
// Flag 1: lt takes copies of d's filters with its first Translate replaced by
// t, and replaces d in its parent or as the column; d is destroyed. Returns
// 0, or -1 (lt and t destroyed).
int changetranslation(DatatypeEditor* e, ScreenPart* d, ScreenPart* lt, Translate* t);
