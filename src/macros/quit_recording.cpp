// The recording at quit time: offered for saving, then closed, which deletes
// its temporary file.
#include "macros/quit_recording.h"

#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "macros/streams/recorder.h"

bool recordingMaySave() {
    FileEditor* e = currentEditor();
    if (recorder.recordstate == 1 && recorder.recordedcount() > 2 && e) {
        recorder.recordstate = 2;
        const int key = e->ask("Save the keysstrokes you are recording (quit will be included)? (y/n/c)");
        if (key == 27 || key == 254 || key == 'c' || key == 'C') {
            recorder.recordstate = 1;
            return false;
        }
        if ((key == 'y' || key == 'Y') && e->saverecord() != 0) {
            recorder.recordstate = 1;
            return false;
        }
    }
    recorder.recordstate = 0;
    if (recorder.recording) {
        recorder.recording->close();
        recorder.recording.reset();
    }
    return true;
}
