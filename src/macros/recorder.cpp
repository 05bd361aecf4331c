#include "macros/recorder.h"

#include "core/editor_list.h"
#include "editor/file_editor.h"

std::unique_ptr<KeyStream> recording;
int recordstate = 0;

size_t recordedcount() { return recording ? recording->unread() : 0; }

bool recordkey(int key) {
    recording->push(static_cast<unsigned char>(key & 0xff));
    // The end key counts only after at least one recorded byte, so that a
    // Control-T typed first is recorded and dispatched like any key.
    const size_t n = recording->unread();
    if (n <= recordendlen || recording->unreadbytes()[n - recordendlen] != recordendkey)
        return false;
    recording->droplast(recordendlen);
    recordstate = 2;
    if (FileEditor* e = currentEditor())
        e->message("End recording");
    return true;
}
