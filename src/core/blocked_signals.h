// The asynchronous signals are always taken by the user-interface thread:
// a background thread (the hit list, the overview, the pieces of a large
// copy or paste) runs with them blocked.
#pragma once

#include <csignal>

// Blocks the asynchronous signals in the calling thread for its lifetime; a
// thread created meanwhile starts with them blocked, so none can reach it
// before it could block them itself.
class BlockedSignals {
  public:
    BlockedSignals();
    ~BlockedSignals();
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

  private:
    sigset_t saved;
};
