// The recording at quit time: offered for saving, then closed, which deletes
// its temporary file.
#include "core/editor_list.h"
#include "editor/file_editor.h"
#include "macros/recorder.h"

bool recordingMaySave() {
    FileEditor* e = currentEditor();
    if (recordstate == 1 && recordedcount() > 2 && e) {
        recordstate = 2;
        const int key = e->ask("Save the keysstrokes you are recording (quit will be included)? (y/n/c)");
        if (key == 27 || key == 254 || key == 'c' || key == 'C') {
            recordstate = 1;
            return false;
        }
        if ((key == 'y' || key == 'Y') && e->saverecord() != 0) {
            recordstate = 1;
            return false;
        }
    }
    recordstate = 0;
    if (recording) {
        recording->close();
        recording.reset();
    }
    return true;
}
