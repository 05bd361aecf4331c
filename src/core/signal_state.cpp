/*
 * Passes events to the key wait through atomic flags and a pipe. A poster sets its flag and then
 * writes a byte, which makes the descriptor from signalWakeFd readable. Before openSignalWake
 * succeeds the flags are still set, but nothing is woken.
 */
#include "core/signal_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

std::atomic<int> pendingSignal = 0;
std::atomic<int> resizePending = 0;
std::atomic<int> continuePending = 0;
std::atomic<int> quitKeyPending = 0;
std::atomic<int> noticePending = 0;
std::atomic<int> paintPending = 0;

namespace {

std::atomic<int> wakeRead = -1;
std::atomic<int> wakeWrite = -1;

bool ending(int sig) { return sig == SIGHUP || sig == SIGTERM || sig == SIGSYS; }

}  // namespace

void recordSignal(int sig) {
    int seen = pendingSignal.load();
    // An ending signal is never replaced: SIGINT after SIGHUP leaves SIGHUP, while SIGTERM after
    // SIGINT takes over. A failed exchange reloads seen, so the test is repeated on the current
    // value.
    while (!ending(seen) && !pendingSignal.compare_exchange_weak(seen, sig)) {
    }
    wakeKeyWait();
}

bool endingSignalPending() { return ending(pendingSignal.load()); }

bool interruptPending() { return pendingSignal.load() != 0 && !endingSignalPending(); }

int takePendingSignal() { return pendingSignal.exchange(0); }

void postNotice() {
    noticePending.store(1);
    wakeKeyWait();
}

void postPaint() {
    paintPending.store(1);
    wakeKeyWait();
}

void wakeKeyWait() {
    const int fd = wakeWrite.load();
    if (fd < 0)
        return;
    const char byte = 1;
    // A full pipe already wakes the wait: a failed write loses nothing.
    (void)!write(fd, &byte, 1);
}

bool openSignalWake() {
    if (wakeRead.load() >= 0)
        return true;
    int fds[2];
    // Non-blocking at both ends: a write to a full pipe returns at once, and draining stops when
    // the pipe is empty.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    wakeRead = fds[0];
    wakeWrite = fds[1];
    return true;
}

int signalWakeFd() { return wakeRead.load(); }

void drainSignalWake() {
    const int fd = wakeRead.load();
    if (fd < 0)
        return;
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}
