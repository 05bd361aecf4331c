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
        if (chosen != startPath)
            return chosen;
        if (FileEditor* e = currentEditor())
            rebuildScreenForDialog(*e);
    }
}

bool runLineDialog(FileEditor& editor, const char* label, char* text, int maxLength, int fieldWidth,
                   int cols) {
    for (;;) {
        const int result = runLineDialogOnce(label, text, maxLength, fieldWidth, cols);
        if (result == dialogResized) {
            rebuildScreenForDialog(editor);
            continue;
        }
        repaintAfterDialog();
        return result == lineDialogOk;
    }
}
