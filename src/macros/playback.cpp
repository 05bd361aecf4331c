// Keystroke playback and recording as the rest of the program sees them.
#include "core/editor_list.h"
#include "core/settings.h"
#include "editor/file_editor.h"

void FileEditor::startplayback() {
    if (playKeysFile.empty())
        return;
    messagef("Can't play %s: keystroke playback is not available", playKeysFile.c_str());
    playKeysFile.clear();
}

// No recording can be in progress.
bool recordingMaySave() { return true; }
