// Signal handling. Interrupts (SIGINT, SIGUSR1) and termination signals
// (SIGHUP, SIGTERM) jump back to the main loop unless interruptHold is raised,
// in which case they are only recorded in pendingSignal and taken up before
// the next key is read. A window-size change while a key is awaited jumps
// back into the key reader.
#pragma once

#include <csetjmp>

// The main loop's jump point, saved with the signal mask.
extern sigjmp_buf mainLoopJump;

// 0: install the handlers. Any other number: act on a signal that jumped back
// to the main loop (editor/signal_actions.h).
void handleSignal(int sig);

// Restores the terminal for good and exits with status.
[[noreturn]] void exitRestoringTerminal(int status);
