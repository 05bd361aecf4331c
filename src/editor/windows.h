// Helpers shared by the file and window procedures: where an editor stands
// in the editor list, switching control, and the loop that opens a file.
#pragma once

class FileEditor;

// Index of e in editorList, or -1 when it is not in the list.
int editorIndex(const FileEditor* e);
// True when the editor at index i is among the shown ones.
bool isShownIndex(int i);
// Gives control to the editor at index i while its window stays: the
// editor that had control draws its cursor passive, the new one active.
void switchInPlace(int i);
// Asks for a file to open until one opens (0, it is then current) or the
// user cancels (-1, the windows redrawn). Reports each failure.
int openFileLoop();
