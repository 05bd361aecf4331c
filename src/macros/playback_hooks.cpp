// The play queue and the recorder as the key reader sees them: the key
// reader's documented extension point for keystroke macros.
#include "macros/playback_hooks.h"

#include "core/keys.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "macros/recording_mark.h"
#include "macros/streams/key_stream.h"
#include "macros/streams/recorder.h"

namespace {

int peekPlayback() {
    int b = playqueue.peek();
    return b == KeyStream::empty ? -1 : b;
}

int popPlayback() {
    int b = playqueue.pop();
    return b == KeyStream::empty ? -1 : b;
}

bool isRecording() { return recorder.isrecording(); }

bool recordKey(int key) {
    if (!recorder.isrecording() || !recorder.recordkey(key))
        return false;
    showRecordingMark(false);
    if (FileEditor* e = currentEditor())
        e->message("End recording");
    return true;
}

} // namespace

void installPlayQueue() {
    KeyStreamHooks hooks;
    hooks.peekPlayback = peekPlayback;
    hooks.popPlayback = popPlayback;
    hooks.isRecording = isRecording;
    hooks.recordKey = recordKey;
    hooks.stopPlayback = [] { playqueue.reset(); };
    setKeyStreamHooks(hooks);
}
