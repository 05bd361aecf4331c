// What callers of dialogs do to the screen around them.
#pragma once

#include <functional>

class FileEditor;

// After a dialog ended with a resize: sets the terminal up again at its new
// size and brings editor's window back, so the dialog can be opened again.
void rebuildScreenForDialog(FileEditor& editor);
// After a dialog closed: the shown editor windows are painted again over it.
void repaintAfterDialog();
// Runs show (which opens a dialog and returns its result) until the dialog
// ends otherwise than by a resize, after which the screen is set up again
// and the dialog shown anew; the editors are repainted over it afterwards.
// Returns the dialog's result.
int showDialog(FileEditor& editor, const std::function<int()>& show);
// The file dialog (ui/file_dialog.h) that answers a resize itself: it sets
// the screen up again and opens the dialog again at startPath. Returns the
// name, or null.
const char* selectFileRetrying(const char* title, const char* startPath);
// The line dialog (ui/line_dialog.h) until it ends otherwise than by a
// resize, after which the screen is set up again and the dialog shown anew;
// the editors are repainted afterwards. True when Ok took the text, false
// when cancelled (text may have changed).
bool runLineDialog(FileEditor& editor, const char* label, char* text, int maxLength, int fieldWidth,
                   int cols);
