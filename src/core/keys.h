// The key reader. The terminal is read byte by byte (function keys are never
// decoded), so a key is a byte and a function key is the byte sequence the
// terminal sends for it. The reader adds: the Escape delay (Escape and
// no byte within the delay reads as Escape, lone-escape), the eight-bit meta
// convention (a byte with bit 7 set reads as Escape plus the byte without
// it), keystroke playback and recording, the redraw key 12 when a
// window-size change or a continue signal interrupts the wait, and
// keySignalled when a signal does (core/signal_state.h). Nothing jumps: a
// signal wakes the wait, and the reader returns.
#pragma once

// Key values besides the bytes 0..255.
inline constexpr int keyEscape = 27;
inline constexpr int keyRedraw = 12;          // Ctrl-L, also after a resize
inline constexpr int keyLoneEscape = 254;     // Escape with nothing after it
inline constexpr int keyMenuContext = 253;    // leads menu-only bindings
inline constexpr int keyPause = 255;          // pause marker of recordings
inline constexpr int keySwallowed = -1;       // taken by the recorder: read again
// No key will come now: a signal is to be taken up (pendingSignal), or the
// terminal is gone (end of input, a read error), which is recorded as a
// hang-up. Whoever waits for a key gives up and returns.
inline constexpr int keySignalled = -2;
// The editor's key wait woke for what a background task has to draw
// (paintPending): no key; the editor refreshes and waits again.
inline constexpr int keyRepaint = -3;

// Where the reader's bytes come from. The screen's windows read the terminal
// (ui/screen.h); tests feed their own.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // Waits for a byte; returns it (0..255), woken when a signal woke the
    // wait (signalWakeFd became readable), or -1 at the end of input or on a
    // read error.
    virtual int next() = 0;
    static constexpr int woken = -2;
    // Waits at most tenths/10 seconds; returns a byte, or -1 when none came.
    virtual int nextWithin(int tenths) = 0;
    // Returns a byte when one can be read at once, else -1.
    virtual int poll() = 0;
    // Puts a byte taken by poll() back in front of the input.
    virtual void pushBack(int byte) = 0;
    // Throws away input typed ahead.
    virtual void discard() = 0;
    // Sleeps the given number of milliseconds.
    virtual void pause(int ms) = 0;
};

// Keystroke playback and recording: the key reader's extension point, which
// the macro subsystem fills (macros/playback_hooks.h). Every hook may be null;
// the defaults play nothing and record nothing.
struct KeyStreamHooks {
    // The next queued playback byte without taking it, or -1 when none.
    int (*peekPlayback)() = nullptr;
    // Takes the next queued playback byte, or -1 when none.
    int (*popPlayback)() = nullptr;
    // True while keys are being recorded.
    bool (*isRecording)() = nullptr;
    // Records key (-1 records a pause); true when the key ended the
    // recording and is to be swallowed.
    bool (*recordKey)(int key) = nullptr;
    // Forgets the keys queued for playback (an interrupt stops a playback).
    void (*stopPlayback)() = nullptr;
};
void setKeyStreamHooks(const KeyStreamHooks& hooks);

// Reads one key for the editor or a menu from src. A window-size change or
// continue signal during the wait returns 12. Returns 0..255, 254 for a lone
// Escape, keySwallowed for a key the recorder took, keySignalled when a
// signal is pending (also before any wait) or the terminal is gone. A
// pending interrupt also stops a playback in progress.
int readKeyFrom(KeySource& src);
// readKeyFrom for the editor's own key loop: a wait also ends, with
// keyRepaint, when a background task has something to draw.
int readEditorKeyFrom(KeySource& src);
// The same, but a window-size change does not end the wait (the keys of one
// key press are read on).
int readKeyNoJumpFrom(KeySource& src);
// Forgets the keys queued for playback (the interrupt of a playback).
void stopKeyPlayback();
// 1 when a key can be read without waiting (a playback key, a split key
// still to deliver, or input waiting in src), else 0.
int inputPendingFrom(KeySource& src);
// Reads what one key press sends: one key, then the bytes that follow within
// 10 ms pauses, at most max keys; type-ahead beyond them is discarded.
// Returns the number of keys stored in out (0 when max < 1).
int readKeySequenceFrom(KeySource& src, unsigned char* out, int max);

// Forgets a split key still to deliver (a new screen, or tests).
void resetKeyReader();
