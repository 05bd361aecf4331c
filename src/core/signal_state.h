// What signals leave for the program to act on. The handlers
// (app/signals.cpp) only record a signal here and wake a key wait; nothing
// ever jumps out of code that holds a lock, memory or a file. The program
// takes a recorded signal up where nothing is held: the key loop before it
// reads a key (editor/signal_actions.h), and the long loops that poll it
// (searches, reading and writing shown text, keystroke playback).
//
// Everything here is lock-free and async-signal-safe, and may be read by
// the program's other threads.
#pragma once

#include <atomic>

// The most serious signal recorded and not yet taken up: SIGHUP or SIGTERM
// (or SIGSYS) ends the program, SIGINT interrupts what it does; 0 none. An
// ending signal is never replaced by an interrupt.
extern std::atomic<int> pendingSignal;
// The terminal's size changed: the screen is set up again before it is drawn.
extern std::atomic<int> resizePending;
// The program went on after a stop: the screen is painted again.
extern std::atomic<int> continuePending;
// The quit character (SIGQUIT) was typed: it is read as the key 28.
extern std::atomic<int> quitKeyPending;
// A background task (the hit list) has news for the screen: a key wait that
// ends on a resize ends as for one, so the editor paints and shows it.
extern std::atomic<int> noticePending;

// A background task (the overview) has drawn news for a part of the screen:
// the editor's key wait ends without a key, so that its refresh draws them;
// every other wait goes on.
extern std::atomic<int> paintPending;

// Records sig as pendingSignal unless an ending signal is recorded already,
// and wakes a key wait. Async-signal-safe.
void recordSignal(int sig);
// Whether the signal recorded ends the program, or interrupts it.
bool endingSignalPending();
bool interruptPending();
// Takes the recorded signal up: returns it (0 none) and clears it.
int takePendingSignal();
// Sets noticePending and wakes a key wait; for threads other than the
// user-interface thread.
void postNotice();

// Sets paintPending and wakes a key wait; for threads other than the
// user-interface thread.
void postPaint();

// Wakes a key wait: the wake descriptor becomes readable. Async-signal-safe;
// does nothing before openSignalWake.
void wakeKeyWait();
// Makes the wake descriptor (a non-blocking pipe). Returns false when no pipe
// can be made; key waits then wake only for input.
bool openSignalWake();
// The descriptor a key wait polls besides the terminal; -1 before
// openSignalWake.
int signalWakeFd();
// Empties the wake descriptor after a wait woke on it.
void drainSignalWake();
