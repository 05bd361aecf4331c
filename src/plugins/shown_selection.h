// The selection as the active column shows it, as text in memory: the lines
// saveshown writes to a file (whole items, CR LF after each line), for the
// clipboard and the external editor.
#pragma once

#include <string>

class FileEditor;

// Fills text. Returns 0; -1 without a selection ("No selection"), -3 when no
// whole item is selected, -6 when the bytes cannot be read (each reported).
int shownselection(FileEditor& e, std::string& text);
