// The selection: whole items of the active column from the anchor's item to
// the cursor's item, both included. It is drawn highlighted; refreshview
// draws the whole window before every key while one exists, so its extent
// follows the cursor.
#include <algorithm>

#include "datatypes/screen_part.h"
#include "editor/copy_buffer.h"
#include "editor/file_editor.h"

FileEditor* lastselecteditor = nullptr;

int64_t FileEditor::selectionrange(int64_t& start) const {
    start = 0;
    if (selectanchor == NOTFOUND)
        return 0;
    const int64_t s = activeitemsize();
    const int64_t c = cursoritemoffset();
    const int64_t a = selectanchor;
    start = std::min(c, a);
    const int64_t distance = c > a ? c - a : a - c;
    int64_t length = s * (distance / s + 1);
    if (start + length > mem.filesize)
        length = std::max<int64_t>(mem.filesize - start, 0);
    return length;
}

int FileEditor::isselected(int64_t offset) const {
    int64_t start;
    const int64_t length = selectionrange(start);
    return length != 0 && start <= offset && offset < start + length;
}

bool FileEditor::inselection(int64_t fileoffset) const { return isselected(fileoffset) != 0; }

int FileEditor::setselect() {
    if (selectanchor == NOTFOUND) {
        selectanchor = cursoritemoffset();
        lastselecteditor = this;
    } else {
        selectanchor = NOTFOUND;
        screenvalid = false;
    }
    return 0;
}
