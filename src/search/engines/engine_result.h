// What one engine run ends with: the offset of the hit (or NOTFOUND) and how
// the keyboard poll left it, so that an abandoned search leaves through the
// recovery point only after the engine's buffers are gone.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "search/engines/keyboard_poll.h"

struct EngineResult {
    int64_t offset = NOTFOUND; // file offset of the hit's first byte, or NOTFOUND
    PollResult how = PollResult::go;
};

inline EngineResult notfound() {
    return {};
}
inline EngineResult hitat(int64_t offset) {
    return {offset, PollResult::go};
}
