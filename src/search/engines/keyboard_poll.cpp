// The keyboard poll of interactive byte and raw expression searches.
#include "search/engines/keyboard_poll.h"

#include "core/signal_state.h"
#include "core/types.h"
#include "store/file_store.h"

// Each KeyboardPoll brackets one engine run: the constructor settles whether it heeds the
// keyboard, the store's stop flag or nothing, afterblock turns that source into a verdict, and the
// destructor undoes the polling mode. finishpoll then maps the verdict onto the caller's result.
SearchKeyboard* searchKeyboard = nullptr;

KeyboardPoll::KeyboardPoll(const FileStore& mem, int64_t startblock, int64_t step, bool forward)
    : keyboard(mem.threadsearching.load() == 0 ? searchKeyboard : nullptr),
      background(mem.threadsearching.load() != 0 ? &mem : nullptr), mark(startblock), step(step),
      forward(forward) {
    if (keyboard) keyboard->startpolling();
}

KeyboardPoll::~KeyboardPoll() {
    if (keyboard) keyboard->stoppolling();
}

PollResult KeyboardPoll::afterblock(int64_t block) {
    if (background)
        return background->stopsearch.load(std::memory_order_relaxed) ? PollResult::stop : PollResult::go;
    if (!keyboard || (forward ? block <= mark : block >= mark)) return PollResult::go;
    // The mark advances by one step, not to block: from start 0 with step 100, block 1 polls and
    // block 101 polls next.
    mark += forward ? step : -step;
    // Tested before readkey, so a pending signal ends the search without consuming a typed key.
    if (pendingSignal.load() != 0)
        return PollResult::abandon;
    switch (keyboard->readkey()) {
    case searchStopKey:
        return PollResult::stop;
    case searchAbandonKey:
        return PollResult::abandon;
    case searchSuspendKey:
        keyboard->suspend();
        keyboard->startpolling();
        return PollResult::go;
    default:
        return PollResult::go; // no key, or one that is swallowed
    }
}

int64_t finishpoll(PollResult how, int64_t result) {
    if (how != PollResult::abandon) return result;
    if (searchKeyboard) searchKeyboard->abandon();
    return NOTFOUND;
}
