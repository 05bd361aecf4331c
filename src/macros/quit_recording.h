// The recording at quit time.
#pragma once

// Asks whether a recording in progress is to be saved (offering the macro
// file dialog), then closes the recording, which deletes its temporary file.
// False when the user cancelled the quit.
bool recordingMaySave();
