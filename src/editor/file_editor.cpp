#include "editor/file_editor.h"

#include "core/interrupt_hold.h"

FileEditor::FileEditor(const char* name) : mem(name), filename(name) {}

FileEditor::~FileEditor() {
    InterruptHold hold;
    if (win)
        delwin(win);
}

// Nothing can be changed yet, so every editor may close.
bool FileEditor::askleave() { return true; }

// No column takes data yet.
bool FileEditor::offerdatakey(int) { return false; }

void FileEditor::recordposition() {}
