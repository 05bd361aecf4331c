// A procedure is a FileEditor member function without arguments returning an
// int: 0 for success, negative after reporting a failure. Keys, menus, the
// configuration file, -e and the keystroke player name procedures; none of
// them calls editing code directly.
#pragma once

class FileEditor;

using ProcedurePtr = int (FileEditor::*)();

// What the editor-switching procedures return after a switch, so that the
// keystroke player and the menus can tell a switch from a plain success.
inline constexpr int nextFileResult = 888;    // nextfile
inline constexpr int prevFileResult = 889;    // prevfile
inline constexpr int openedFileResult = 890;  // opendirect, askfile: opened at once
inline constexpr int edgeFileResult = 891;    // firstfile, lastfile

struct ProcedureEntry {
    const char* name;
    ProcedurePtr proc;  // null while the procedure is not built yet
};
