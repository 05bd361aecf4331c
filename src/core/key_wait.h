// State shared by the key reader and the signal handlers: while the reader
// waits for a key, a window-size change or a continue signal jumps back into
// it through keyReaderJump, and the reader returns the redraw key 12.
#pragma once

#include <csetjmp>
#include <csignal>

// Set while the key reader waits for a key.
extern volatile sig_atomic_t inKeyWait;
// A window-size change arrived while no key was awaited; the next refresh
// sets the screen up again.
extern volatile sig_atomic_t resizePending;
// The key reader's jump point, saved with the signal mask.
extern sigjmp_buf keyReaderJump;
