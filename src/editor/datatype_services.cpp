// The services the columns ask of their editor that the view does not draw
// yet: each is the safe do-nothing answer until its subsystem provides it.
#include "editor/file_editor.h"

void FileEditor::bell() { screen().bell(); }
int FileEditor::bytesbasedialog(ScreenPart*, int) { return -1; }
int FileEditor::asciidialog(Ascii*, int) { return -1; }
int FileEditor::emptydialog(Empty*, int) { return -1; }
int FileEditor::bitflagsdialog(BitFlags*, int) { return -1; }
int FileEditor::sizechoice(ScreenPart*, int, int, const char* const[], const int[], int) { return 0; }
