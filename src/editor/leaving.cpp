// Closing an editor: the question about unsaved changes and closethis.
#include "editor/editor_list.h"
#include "core/keys.h"
#include "editor/file_editor.h"
#include "editor/windows.h"
#include "ui/keyboard.h"

namespace {

// The question is asked in e's own window: a hidden editor is shown alone.
void showForQuestion(FileEditor& e) {
    EditorList& l = editorList;
    const int i = editorIndex(&e);
    if (i < 0 || isShownIndex(i))
        return;
    l.current = i;
    l.firstShown = i;
    l.endShown = i + 1;
    l.redrawAll = true;
    if (screen().ready())
        e.refreshview();
}

} // namespace

bool FileEditor::askleave() {
    flushscreen();
    if (modified == 0)
        return true;
    showForQuestion(*this);
    for (;;) {
        const int key = ask("Save changes %s before leaving? (y/n/c)", filename.c_str());
        if (key == 'y' || key == 'Y')
            return saveinplace() == 0;
        if (key == 'n' || key == 'N')
            return true;
        // No key can be read any more: staying is the answer that loses nothing.
        if (key == 'c' || key == 'C' || key < 0 || (key == keyEscape && readKey(win.get()) == keyLoneEscape)) {
            clearMessage();
            return false;
        }
        // Any other key, also Escape and a key after it, is asked again.
        discardTypeahead();
        bell();
    }
}
