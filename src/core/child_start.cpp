/*
 * Puts a forked child's signals back to their defaults, and lets the parent swap signal actions
 * for the lifetime of an IgnoredSignals object.
 */
#include "core/child_start.h"

#include <linux/close_range.h>
#include <signal.h>
#include <unistd.h>

#include <utility>

void prepareChildForExec() {
    const int sigs[] = {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE, SIGTTIN, SIGTTOU, SIGCONT,
                        SIGWINCH, SIGHUP, SIGTERM, SIGUSR1, SIGALRM, SIGCHLD};
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int s : sigs)
        sigaction(s, &dfl, nullptr);
    // The mask is emptied only after the handlers are reset, so a pending signal released here
    // meets its default action.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Descriptors from 3 up stay open until exec succeeds.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
}

// old takes its size from the member sigs, which is initialised first; the parameter has been
// moved from by then.
IgnoredSignals::IgnoredSignals(std::vector<int> ignored) : sigs(std::move(ignored)), old(sigs.size()) {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < sigs.size(); i++)
        sigaction(sigs[i], &ignore, &old[i]);
}

IgnoredSignals::~IgnoredSignals() {
    for (std::size_t i = 0; i < sigs.size(); i++)
        sigaction(sigs[i], &old[i], nullptr);
}
