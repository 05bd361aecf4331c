#include "macros/streams/recorder.h"

#include <algorithm>

#include "core/keys.h"

Recorder recorder;

bool Recorder::recordkey(int key) {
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
    return true;
}
