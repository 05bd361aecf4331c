// The copy buffer all editors share, what was active when it was filled, and
// the editor in which the last selection was started.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datatypes/screen_part.h"

class FileEditor;

// The bytes of the last copy (copylength of them); empty before the first.
extern std::vector<unsigned char> copybuffer;
extern int32_t copylength;
// A clone of the active column at the last copy; null before the first. Its
// editor is the one copied from, which may have been closed since: read its
// description only.
extern std::unique_ptr<ScreenPart> copydatatype;
// The editor in which the last selection was started; null when none was or
// that editor was closed.
extern FileEditor* lastselecteditor;
// Ends every line of text written from data.
extern const char textlineending[3];

// Whether a copy of length bytes fits the memory available now, with the
// store's blocks of blocksize bytes beside it.
bool copyfitsmemory(int64_t length, int64_t blocksize);
