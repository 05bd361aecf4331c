// What a signal does once it is taken up: the main loop after a signal
// jumped back to it, and the key loop before it reads a key when a signal
// arrived while the program could not be interrupted.
#pragma once

// A hang-up, a termination or a bad system call ends the program with
// status 4, the terminal restored; an interrupt or a window-size change
// redraws everything.
void actOnSignal(int sig);
