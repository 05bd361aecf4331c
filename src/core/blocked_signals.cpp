#include "core/blocked_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace {

// The asynchronous signals left to the user-interface thread. (SIGSTOP
// cannot be blocked; it is listed as the others are.)
sigset_t userinterfacesignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig :
         {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGALRM, SIGWINCH, SIGSTOP, SIGTSTP, SIGCONT, SIGUSR1})
        sigaddset(&set, sig);
    return set;
}

} // namespace

BlockedSignals::BlockedSignals() {
    const sigset_t set = userinterfacesignals();
    pthread_sigmask(SIG_BLOCK, &set, &saved);
}

BlockedSignals::~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &saved, nullptr); }
