// Procedures that add or change the filters of the active datatype, as the
// editor runs them; the work is done by the filters' own procedures. Those
// with a dialog of their own have a file of their own beside this one.
#include "editor/file_editor.h"
#include "filters/bitfield_procedures.h"
#include "filters/filter_chain.h"
#include "filters/size_filter_procedures.h"

int FileEditor::backward() { return backwardapply(this); }

int FileEditor::rmlastfilter() { return ::rmlastfilter(this); }

int FileEditor::duplicate() {
    char answer[81];
    const bool answered = askLine("Duplicate how many times? ", answer) == 0;
    return duplicateapply(this, answered ? answer : nullptr);
}

int FileEditor::bitfield() { return bitfieldapply(this); }

int FileEditor::changebitfield() { return ::changebitfield(this); }
