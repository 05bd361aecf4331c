// The editor's offsets column (offset_column.h): its base chosen, its width
// kept in step with the file's size.
#include "editor/file_editor.h"

int FileEditor::setoffsetbase(int b) {
    if (!OffsetColumn::validbase(b)) {
        bell();
        return -1;
    }
    if (offsets.setbase(b, mem.filesize))
        needlayout = true;
    return 0;
}

void FileEditor::updateoffsetwidth() {
    if (offsets.fitfilesize(mem.filesize))
        needlayout = true;
}

void FileEditor::formatoffset(int64_t offset, char* out, int size) const { offsets.format(offset, out, size); }
