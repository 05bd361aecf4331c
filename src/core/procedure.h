// A procedure is a FileEditor member function without arguments returning an
// int: 0 for success, negative after reporting a failure. Keys, menus, the
// configuration file, -e and the keystroke player name procedures; none of
// them calls editing code directly.
#pragma once

class FileEditor;

using ProcedurePtr = int (FileEditor::*)();

struct ProcedureEntry {
    const char* name;
    ProcedurePtr proc;  // null while the procedure is not built yet
};
