// Quitting: the quit procedure, and closing the last editor, which quits.
#include "app/quit.h"

#include <cstdio>
#include <cstdlib>

#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/windows.h"
#include "macros/quit_recording.h"
#include "ui/screen.h"

// Asks every editor, last first, whether it may close; ends the program when
// all agree. Returns -1 ("Cancelled!") when one refuses.
int quitAll() {
    for (int i = editorList.count - 1; i >= 0; i--) {
        FileEditor* e = editorList.editors[i].get();
        if (!e->askleave()) {
            editorList.current = i;
            editorList.redrawAll = true;
            e->message("Cancelled!");
            return -1;
        }
    }
    if (!recordingMaySave()) {
        currentEditor()->message("Cancelled!");
        return -1;
    }
    while (!editorList.editors.empty())
        editorList.editors.pop_back();
    editorList.count = 0;
    screen().end();
    putchar('\n');
    exit(0);
}

int FileEditor::quit() { return quitAll(); }

int FileEditor::closethis() {
    EditorList& l = editorList;
    const int self = editorIndex(this);
    if (l.count > 1 || openNextArgument()) {
        if (!askleave()) {
            // A file argument opened for the case of closing stays open; the
            // editor that was kept keeps control.
            if (l.current != self) {
                l.current = self;
                l.redrawAll = true;
            }
            return -1;
        }
        editorList.closedEditors.push_back(removeEditor(this));
        return 0;
    }
    return quitAll() < 0 ? -1 : 0;
}
