/*
 * Brings editor windows back around dialogs, through the terminal and editor-list calls.
 */
#include "ui/dialog_screen.h"

#include "core/editor_list.h"
#include "core/terminal.h"
#include "editor/file_editor.h"

void rebuildScreenForDialog(FileEditor& editor) {
    screenChanged();
    editor.refreshview();
}

void repaintAfterDialog() { refreshAllWindows(); }
