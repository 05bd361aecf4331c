// The procedures that add a Signed, Float or BitFlags datatype, each set up
// in its own settings dialog, and bitflagconfig.
#include "datatypes/add_datatype_procedures.h"
#include "editor/file_editor.h"

int FileEditor::addSigned() { return addsignedapply(this); }
int FileEditor::addFloat() { return addfloatapply(this); }
int FileEditor::addBitFlags() { return addbitflagsapply(this); }
int FileEditor::bitflagconfig() { return bitflagconfigapply(this); }
