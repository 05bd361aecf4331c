// Worker threads (the hit list, the readers of a large copy) leave the
// asynchronous signals to the user-interface thread, whose handlers may jump
// back into its key reader: a handler run on a worker would jump into
// another thread's stack.
#pragma once

#include <csignal>

// Blocks the user-interface thread's signals in the calling thread for its
// lifetime: a thread created meanwhile starts with them blocked, so none can
// reach it before it could block them itself.
class BlockedSignals {
  public:
    BlockedSignals();
    ~BlockedSignals();
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

  private:
    sigset_t saved;
};
