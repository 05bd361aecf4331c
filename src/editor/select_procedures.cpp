// Starting and ending the selection. The editor draws it highlighted:
// refreshview draws the whole window before every key while one exists, so
// its extent follows the cursor.
#include "datatypes/screen_part.h"
#include "editor/copy_buffer.h"
#include "editor/file_editor.h"

int64_t FileEditor::selectionrange(int64_t& start) const {
    return selection.range(cursoritemoffset(), activeitemsize(), mem.filesize, start);
}

int FileEditor::isselected(int64_t offset) const {
    return selection.holds(offset, cursoritemoffset(), activeitemsize(), mem.filesize) ? 1 : 0;
}

bool FileEditor::inselection(int64_t fileoffset) const { return isselected(fileoffset) != 0; }

int FileEditor::setselect() {
    if (!selection.active()) {
        selection.selectanchor = cursoritemoffset();
        copybuffer.lastselecteditor = this;
    } else {
        selection.selectanchor = NOTFOUND;
        screenvalid = false;
    }
    return 0;
}
