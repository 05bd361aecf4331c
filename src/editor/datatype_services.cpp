// The bell the columns ring through their editor. The settings dialogs they
// open are in the files of each dialog (bytes_base_dialog.cpp and others).
#include "editor/file_editor.h"

void FileEditor::bell() { screen().bell(); }
