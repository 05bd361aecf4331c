// Keys typed as data: the active column edits its item at the cursor.
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"

bool FileEditor::offerdatakey(int key) {
    ScreenPart* c = activecolumn();
    if (!c || key < 0 || key > 255 || cursoroffset < 0)
        return false;
    return c->typekey(key) == 1;
}
