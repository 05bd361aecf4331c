// Signal handling. Interrupts (SIGINT, SIGUSR1) and ending signals (SIGHUP,
// SIGTERM) are only recorded (core/signal_state.h) and wake a key wait; the
// key loop takes them up before the next key is read, and long loops poll
// them. A window-size change, a continue signal and the quit character wake
// a key wait the same way. Nothing jumps.
#pragma once

// Installs the handlers (before the main loop).
void installSignalHandlers();

// Restores the terminal for good and exits with status.
[[noreturn]] void exitRestoringTerminal(int status);
