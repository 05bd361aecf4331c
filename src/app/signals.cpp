#include "app/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "core/signal_state.h"
#include "editor/screen_changes.h"
#include "terminal/terminal.h"
#include "ui/screen.h"

namespace {

struct sigaction previousContinue;
bool continueHandled = false;

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Interrupts and ending signals are only recorded: the program takes them up
// where nothing is held (core/signal_state.h).
void onSignal(int sig) { recordSignal(sig); }

void onResize(int) {
    resizePending = 1;
    wakeKeyWait();
}

// The quit character arrives as an ordinary key.
void onQuit(int) {
    quitKeyPending = 1;
    wakeKeyWait();
}

void onStop(int sig);

void onContinue(int sig) {
    continuePending = 1;
    wakeKeyWait();
    if (previousContinue.sa_handler != SIG_DFL && previousContinue.sa_handler != SIG_IGN &&
        previousContinue.sa_handler)
        previousContinue.sa_handler(sig);
    install(SIGCONT, onContinue);
    install(SIGTSTP, onStop);
    unblock(SIGCONT);
}

void onStop(int) {
    unblock(SIGTSTP);
    suspendProgram();
    screenChanged();
}

void installHandlers() {
    openSignalWake();
    signal(SIGPIPE, SIG_IGN);
    install(SIGWINCH, onResize);
    install(SIGINT, onSignal);
    install(SIGUSR1, onSignal);
    install(SIGHUP, onSignal);
    install(SIGTERM, onSignal);
    install(SIGQUIT, onQuit);
    struct sigaction oldStop {};
    struct sigaction sa {};
    sa.sa_handler = onStop;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &sa, &oldStop);
    // Only a shell with job control installs its own stop handling; then the
    // continue signal must restore the screen too.
    if (!continueHandled && oldStop.sa_handler != SIG_DFL && oldStop.sa_handler != SIG_IGN) {
        struct sigaction cont {};
        cont.sa_handler = onContinue;
        sigemptyset(&cont.sa_mask);
        cont.sa_flags = SA_RESTART;
        sigaction(SIGCONT, &cont, &previousContinue);
        continueHandled = true;
    }
}

} // namespace

void exitRestoringTerminal(int status) {
    screen().end();
    exit(status);
}

void installSignalHandlers() { installHandlers(); }
