// Procedures that add or change the filters of the active datatype, as the
// editor runs them; the work is done by the filters' own procedures.
#include "editor/file_editor.h"
#include "filters/size_filter_procedures.h"

int FileEditor::backward() { return backwardapply(this); }
