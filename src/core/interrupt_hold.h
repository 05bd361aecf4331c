// Sections that must not be abandoned half way (changes of a file store, of
// the editor list, saving, writing the message line) raise interruptHold; an
// interrupt or termination signal arriving meanwhile is only recorded in
// pendingSignal and taken up before the next key is read.
#pragma once

#include <csignal>

extern volatile sig_atomic_t interruptHold;
extern volatile sig_atomic_t pendingSignal;

// Raises interruptHold for its lifetime.
class InterruptHold {
  public:
    InterruptHold() { ++interruptHold; }
    ~InterruptHold() { --interruptHold; }
    InterruptHold(const InterruptHold&) = delete;
    InterruptHold& operator=(const InterruptHold&) = delete;
};
