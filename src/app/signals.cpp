#include "app/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/interrupt_hold.h"
#include "core/key_wait.h"
#include "core/keys.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "editor/signal_actions.h"
#include "macros/streams/key_stream.h"
#include "terminal/terminal.h"
#include "ui/screen.h"

sigjmp_buf mainLoopJump;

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

// An interrupt may jump away only while nothing holds the current editor's
// marks, so that a list is never left half-changed.
bool currentMarksFree() {
    FileEditor* e = currentEditor();
    return e == nullptr || !e->marks.markslock.held();
}

void onInterrupt(int sig) {
    pendingSignal = 0;
    // An interrupt stops a playback in progress.
    playqueue.reset();
    if (interruptHold == 0 && currentMarksFree()) {
        unblock(sig);
        siglongjmp(mainLoopJump, sig);
    }
    pendingSignal = sig;
}

void onTerminate(int sig) {
    if (interruptHold == 0) {
        interruptHold = 1;
        inKeyWait = 0;
        unblock(sig);
        siglongjmp(mainLoopJump, sig);
    }
    pendingSignal = sig;
}

void onResize(int sig) {
    if (inKeyWait) {
        unblock(sig);
        siglongjmp(keyReaderJump, sig);
    }
    resizePending = 1;
}

// The quit character arrives as an ordinary key.
void onQuit(int) { screen().keys().pushBack(28); }

void onStop(int sig);

void onContinue(int sig) {
    if (inKeyWait) {
        unblock(sig);
        siglongjmp(keyReaderJump, sig);
    }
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
    signal(SIGPIPE, SIG_IGN);
    install(SIGWINCH, onResize);
    install(SIGINT, onInterrupt);
    install(SIGUSR1, onInterrupt);
    install(SIGHUP, onTerminate);
    install(SIGTERM, onTerminate);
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

void handleSignal(int sig) {
    if (sig == 0)
        installHandlers();
    else
        actOnSignal(sig);
}
