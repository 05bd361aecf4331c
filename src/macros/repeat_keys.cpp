// The keys of the repeat procedure: read until Alt-. and queued count times.
#include <vector>

#include "core/keys.h"
#include "editor/file_editor.h"
#include "ui/keyboard.h"
#include "macros/streams/key_stream.h"

int FileEditor::repeatkeys(int count) {
    std::vector<unsigned char> keys;
    keys.reserve(80);
    while (keys.size() < 2 || keys[keys.size() - 2] != 27 || keys.back() != '.') {
        int key = readKey(win.get());
        if (key >= 0 && key <= 255)
            keys.push_back(static_cast<unsigned char>(key));
    }
    keys.resize(keys.size() - 2);
    if (keys.empty()) {
        message("no keys given");
        return -1;
    }
    messagef("Repeat %d times", count);
    for (int i = 0; i < count; i++)
        playqueue.append(keys.data(), keys.size());
    return 0;
}
