// The editor's key loop (FileEditor::run and step in file_editor.h) and the
// running of the procedure lists of core/procedure_lists.h.
#pragma once

#include "core/procedure_lists.h"

class FileEditor;

// Refreshes the editor, then calls every entry on it in order (results are
// ignored), setting lastProcedure before each. Returns 0.
int runList(const ProcedureList& list, FileEditor* editor);
