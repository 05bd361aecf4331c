// The record procedure: starts a recording into a mapped temporary file, or
// ends the running one and offers to save it.
#include <unistd.h>

#include <climits>

#include "core/temp_files.h"
#include "editor/file_editor.h"
#include "macros/recording_mark.h"
#include "macros/streams/recorder.h"

namespace {

// The length of the key sequence that runs record or playrecord (an Escape
// sequence of a function key), left out of the recording.
constexpr size_t invokingKeys = 3;

// A new recording stream, mapped on a unique temporary file when one can be
// made; in memory otherwise.
std::unique_ptr<KeyStream> newRecording() {
    auto stream = std::make_unique<KeyStream>();
    char name[PATH_MAX];
    int fd = -1;
    if (makeTempName(name, sizeof name, "zubrecord-XXXXXX", &fd) >= 0 && fd >= 0)
        stream->mapfile(fd, name);
    return stream;
}

} // namespace

int FileEditor::record() {
    if (recorder.recordstate == 1) {
        recorder.recordstate = 0;
        showRecordingMark(false);
        if (recorder.recording->unread() <= invokingKeys) {
            recorder.recording->reset();
            message("End recording, nothing saved");
            return 0;
        }
        recorder.recording->droplast(invokingKeys);
        recorder.recordstate = 2;
        message("End recording");
        return saverecord();
    }
    if (recorder.recordstate == 2) {
        const int key = ask("Overwrite previously recorded ? (y/n)");
        if (key != 'y' && key != 'Y') {
            message("Cancelled");
            return -1;
        }
    }
    if (recorder.recording)
        recorder.recording->reset();
    else
        recorder.recording = newRecording();
    if (recorder.recording->mapped())
        messagef("Recording to %s, press Control-t to end", recorder.recording->filename().c_str());
    else
        message("Recording to memory, press Control-t to end");
    recorder.recordstate = 1;
    showRecordingMark(true);
    return 0;
}
