// Making another column active: prevmode, nextmode, tosubscreen.
#include <cstdint>

#include "core/keys.h"
#include "datatypes/screen_part.h"
#include "editor/file_editor.h"
#include "ui/keyboard.h"

// The old column keeps its character position for when it is active again;
// the cursor is aligned to an item of the new one, which takes its position
// back through showcursor.
void FileEditor::activatecolumn(int index) {
    ScreenPart* old = activecolumn();
    if (old) {
        old->savedpos = old->pos;
        old->pos = old->width;
    }
    activepart = index;
    ScreenPart* now = activecolumn();
    if (now->filebytes > 0)
        cursoroffset = now->filebytes * (cursoroffset / now->filebytes);
    now->showcursor();
    screenvalid = false;
}

// prevmode and nextmode: the neighbouring column becomes active; there is
// none past the first or the last.
int FileEditor::stepcolumn(int step) {
    const int index = activepart + step;
    if (index < 0 || index >= int(parts.size())) {
        bell();
        return -1;
    }
    activatecolumn(index);
    if (!nomessageline)
        showfileinfo();
    return 0;
}

int FileEditor::prevmode() { return stepcolumn(-1); }
int FileEditor::nextmode() { return stepcolumn(1); }

// The column counted by the next key: '0' the first, '1' the second, and on
// past '9' with the characters after it.
int FileEditor::tosubscreen() {
    int key;
    do
        key = readKey(win.get());
    while (key == keySwallowed);
    if (key == keySignalled)
        return -1;
    const int k = static_cast<int8_t>(key - '0');
    if (k < 0 || k >= int(parts.size())) {
        bell();
        return -1;
    }
    activatecolumn(k);
    return 0;
}
