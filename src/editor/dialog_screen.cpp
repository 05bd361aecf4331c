/*
 * Opens a dialog again for as long as it ends through a resize, rebuilding the screen between
 * runs. What was typed lives in the caller's buffers, so it survives the reopening.
 */
#include "editor/dialog_screen.h"

#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "ui/dialog_loop.h"
#include "ui/file_dialog.h"
#include "ui/line_dialog.h"

void rebuildScreenForDialog(FileEditor& editor) {
    screenChanged();
    editor.refreshview();
}

void repaintAfterDialog() { refreshAllWindows(); }

const char* selectFileRetrying(const char* title, const char* startPath) {
    for (;;) {
        const char* chosen = selectFile(title, startPath);
        // Compares addresses, not text: startPath itself coming back means a resize, while a name
        // spelled the same at another address is an answer.
        if (chosen != startPath)
            return chosen;
        if (FileEditor* e = currentEditor())
            rebuildScreenForDialog(*e);
    }
}

int showDialog(FileEditor& editor, const std::function<int()>& show) {
    for (;;) {
        const int result = show();
        // Editors are repainted only after the final result.
        if (result != dialogResized) {
            repaintAfterDialog();
            return result;
        }
        rebuildScreenForDialog(editor);
    }
}

bool runLineDialog(FileEditor& editor, const char* label, char* text, int maxLength, int fieldWidth,
                   int cols) {
    const int result = showDialog(
        editor, [&] { return runLineDialogOnce(label, text, maxLength, fieldWidth, cols); });
    return result == lineDialogOk;
}
