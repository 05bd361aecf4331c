/*
 * Gives a new editor its starting columns and state, leaving the window to the first layout, and
 * detaches it from shared state when it ends.
 */
#include "editor/file_editor.h"

#include "datatypes/ascii.h"
#include "core/settings.h"
#include "datatypes/digit.h"
#include "editor/copy_buffer.h"

FileEditor::FileEditor(const char* name) : mem(name), filename(name) {
    bytesperline = 1;
    // openEditor tests errorstate too and drops such an editor, which has no columns.
    if (mem.errorstate != 0) {
        cursoroffset = -1;
        return;
    }
    parts.reserve(10);
    parts.push_back(std::make_unique<Digit>(this, 16, 1));
    parts.push_back(std::make_unique<Ascii>(this));
    activepart = 1;
    gotopos = mem.filesize - 1;
    readonly = settings.readOnly;
    setoffsetbase(10);
    needlayout = true;
}

FileEditor::~FileEditor() {
    // The hit list reads the store and adds marks: it ends before either goes.
    hitlist.stop();
    // All editors share the copy buffer.
    if (copybuffer.lastselecteditor == this)
        copybuffer.lastselecteditor = nullptr;
    win.reset();
}

