// The play queue and the recorder as the key reader sees them.
#include "core/keys.h"
#include "core/signals.h"
#include "macros/key_stream.h"
#include "macros/recorder.h"

namespace {

int peekPlayback() {
    int b = playqueue.peek();
    return b == KeyStream::empty ? -1 : b;
}

int popPlayback() {
    int b = playqueue.pop();
    return b == KeyStream::empty ? -1 : b;
}

bool isRecording() { return recordstate == 1 && recording; }

bool recordKeyHook(int key) { return isRecording() && recordkey(key); }

} // namespace

void installPlayQueue() {
    KeyStreamHooks hooks;
    hooks.peekPlayback = peekPlayback;
    hooks.popPlayback = popPlayback;
    hooks.isRecording = isRecording;
    hooks.recordKey = recordKeyHook;
    setKeyStreamHooks(hooks);
    // An interrupt stops a playback in progress.
    stopPlaybackHook = [] { playqueue.reset(); };
}
