// The keystroke recorder, shared by every editor: the recording stream, its
// state and the end key.
#pragma once

#include <memory>

#include "macros/key_stream.h"

// The recording, created by the first record and kept until the program ends.
extern std::unique_ptr<KeyStream> recording;

// 0 idle, 1 recording, 2 a finished recording is available.
extern int recordstate;

// The byte that ends a recording (Control-T) and the length of that ending.
inline constexpr int recordendkey = 20;
inline constexpr int recordendlen = 1;

// Records key (-1 records a pause byte 255). Returns true when the key ended
// the recording: it is then swallowed and not in the recording.
bool recordkey(int key);

// Bytes recorded and not yet played back, 0 without a recording.
size_t recordedcount();
