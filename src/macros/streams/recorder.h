// The keystroke recorder, shared by every editor: the recording stream and
// what state it is in. The key reader hands it every key it delivers while a
// recording runs (macros/playback_hooks.h plugs it in).
#pragma once

#include <cstddef>
#include <memory>

#include "macros/streams/key_stream.h"

// The byte that ends a recording (Control-T) and the length of that ending.
inline constexpr int recordendkey = 20;
inline constexpr int recordendlen = 1;

struct Recorder {
    // The recording, created by the first record and kept until the program
    // ends (its mapped file is deleted when it closes).
    std::unique_ptr<KeyStream> recording;
    // 0 idle, 1 recording, 2 a finished recording is available.
    int recordstate = 0;
    // Column of the recording mark in the menu bar's status text; -1 until
    // the first recording puts it after what is there.
    int recordmarkcol = -1;

    bool isrecording() const { return recordstate == 1 && recording; }
    // Records key (-1 records a pause byte 255). Returns true when the key
    // ended the recording (recordstate is then 2): it is swallowed and not in
    // the recording.
    bool recordkey(int key);
    // Bytes recorded and not yet played back, 0 without a recording.
    size_t recordedcount() const { return recording ? recording->unread() : 0; }
};

extern Recorder recorder;
