// Keys typed as data: the active column edits its item at the cursor, and
// the window follows before the next key is read.
#include "core/keys.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "ui/keyboard.h"

bool FileEditor::offerdatakey(int key) {
    ScreenPart* c = activecolumn();
    if (!c || key < 0 || key > 255 || cursoroffset < 0)
        return false;
    // A key the column would take as data is refused, not passed on as a
    // command.
    if (readonly && c->acceptschar(key))
        return refusechange();
    if (c->typekey(key) != 1)
        return false;
    if (!win)
        return true;
    if (labelchanged) {
        showlabel();
        labelchanged = false;
    }
    if (!screenvalid) {
        refreshview();
        return true;
    }
    // The first byte typed makes the file modified.
    updatemodifiedmark();
    const bool typedahead = inputPending();
    // The inspector shows the bytes just typed; typed-ahead keys change
    // them again before the terminal shows this.
    if (!typedahead)
        drawinspector(false);
    showOffset();
    win->stage();
    if (!typedahead)
        screen().update();
    return true;
}
