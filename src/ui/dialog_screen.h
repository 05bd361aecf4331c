// What callers of dialogs do to the screen around them.
#pragma once

class FileEditor;

// After a dialog ended with a resize: sets the terminal up again at its new
// size and brings editor's window back, so the dialog can be opened again.
void rebuildScreenForDialog(FileEditor& editor);
// After a dialog closed: the shown editor windows are painted again over it.
void repaintAfterDialog();
