// The repeat procedure: how often, then the keys up to Alt-., queued that
// many times.
#include <algorithm>
#include <climits>
#include <cstdlib>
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
        if (key == keySignalled)
            return -1;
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

// Asks how often, then reads keys up to Alt-. and plays them that often.
int FileEditor::repeat() {
    char answer[256] = "2";
    if (promptLine("How often? ", answer, 255, 5) < 0 || !*answer)
        return -1;
    char* end = nullptr;
    long long n = strtoll(answer, &end, 10);
    if (end == answer) {
        message("No digit");
        return -1;
    }
    if (n < 1) {
        message("Not a positive integer");
        return -1;
    }
    showText("Type any number of keys (end with M-.) ");
    return repeatkeys(static_cast<int>(std::min<long long>(n, INT_MAX)));
}
