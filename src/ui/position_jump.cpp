// A plain jump: the cursor moves to the offset and the screen follows by
// whole rows. It neither writes the screen copy back nor realigns the item
// grid; the view's moveto and movetoaligned do both and replace it.
#include "ui/position_jump.h"

#include "editor/file_editor.h"

int positionJump(FileEditor& e, int64_t target, bool keepBoundaries) {
    (void)keepBoundaries;
    if (target < 0 || target >= e.mem.filesize)
        return -1;
    const int64_t perLine = e.bytesperline > 0 ? e.bytesperline : 1;
    const int64_t perScreen = perLine * (e.shownlines > 0 ? e.shownlines : 1);
    if (target < e.screenstart || target >= e.screenstart + perScreen)
        e.screenstart = target - target % perLine;
    e.cursoroffset = target - e.screenstart;
    e.needlayout = true;
    return 0;
}
