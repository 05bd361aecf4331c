#include "macros/recorder.h"

#include <algorithm>

#include "core/editor_list.h"
#include "core/keys.h"
#include "editor/file_editor.h"

std::unique_ptr<KeyStream> recording;
int recordstate = 0;

size_t recordedcount() { return recording ? recording->unread() : 0; }

bool recordkey(int key) {
    recording->push(static_cast<unsigned char>(key & 0xff));
    // The end key counts only after at least one recorded key, so that a
    // Control-T typed first is recorded and dispatched like any key. Pause
    // bytes are no keys: every refresh without typing records one.
    const size_t n = recording->unread();
    const unsigned char* bytes = recording->unreadbytes();
    if (n <= recordendlen || bytes[n - recordendlen] != recordendkey)
        return false;
    if (std::all_of(bytes, bytes + n - recordendlen, [](unsigned char b) { return b == keyPause; }))
        return false;
    recording->droplast(recordendlen);
    recordstate = 2;
    if (FileEditor* e = currentEditor())
        e->message("End recording");
    return true;
}
