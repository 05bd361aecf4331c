// Sections that must not be abandoned half way (changes of a file store, of
// the editor list, saving, writing the message line) raise interruptHold; an
// interrupt or termination signal arriving meanwhile is only recorded in
// pendingSignal and taken up before the next key is read.
#pragma once

#include <atomic>

#include "core/signal_state.h"

// Lock-free atomics: safe in a signal handler and shared with the reading
// threads, which raise the hold around store changes too.
extern std::atomic<int> interruptHold;

// Raises interruptHold for its lifetime.
class InterruptHold {
  public:
    InterruptHold() { ++interruptHold; }
    ~InterruptHold() { --interruptHold; }
    InterruptHold(const InterruptHold&) = delete;
    InterruptHold& operator=(const InterruptHold&) = delete;
};
