// The copy buffer all editors share, what was active when it was filled, and
// the editor in which the last selection was started.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/byte_buffer.h"
#include "datatypes/screen_part.h"

class FileEditor;

struct CopyBuffer {
    // The bytes of the last copy (copylength of them); empty before the first.
    // Sized and then filled at once, never zeroed first.
    ByteBuffer bytes;
    int32_t copylength = 0;
    // A clone of the active column at the last copy; null before the first.
    // Its editor is the one copied from, which may have been closed since:
    // read its description only.
    std::unique_ptr<ScreenPart> copydatatype;
    // The editor in which the last selection was started; null when none was
    // or that editor was closed.
    FileEditor* lastselecteditor = nullptr;
};

extern CopyBuffer copybuffer;

// Whether a copy of length bytes fits the memory available now, with the
// store's blocks of blocksize bytes beside it.
bool copyfitsmemory(int64_t length, int64_t blocksize);
