// What every program zub starts gets between fork and exec: the signals the
// editor ignores, blocks or catches back at their defaults with an empty
// mask, so it runs as if started from a shell (the keyboard signals reach
// it, it can be killed as a group), and only the three standard streams of
// zub's descriptors (no handle of a file being edited stays open in a
// program that outlives the editor). Only async-signal-safe calls: the
// parent may have other threads.
#pragma once

#include <signal.h>

#include <vector>

void prepareChildForExec();

// Ignores signals while a child runs (a keyboard signal meant for it must
// not end or stop the editor, a pipe it stops reading must not end zub),
// and puts back what they did on destruction.
class IgnoredSignals {
  public:
    explicit IgnoredSignals(std::vector<int> sigs);
    ~IgnoredSignals();
    IgnoredSignals(const IgnoredSignals&) = delete;
    IgnoredSignals& operator=(const IgnoredSignals&) = delete;

  private:
    std::vector<int> sigs;
    std::vector<struct sigaction> old;
};
