// What a signal does once it is taken up: the key loop takes up the signal
// recorded (core/signal_state.h) before it reads a key.
#pragma once

// A hang-up (also of a terminal that is gone), a termination or a bad system
// call ends the program with status 4, the terminal restored and every
// unsaved change kept (editor/recovery.h); an interrupt stops a playback and
// redraws everything.
void actOnSignal(int sig);
