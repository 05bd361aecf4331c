// The key reader. The terminal is read byte by byte (curses never decodes
// function keys), so a key is a byte and a function key is the byte sequence
// the terminal sends for it. The reader adds: the Escape delay (Escape and
// no byte within the delay reads as Escape, lone-escape), the eight-bit meta
// convention (a byte with bit 7 set reads as Escape plus the byte without
// it), keystroke playback and recording, and the redraw key 12 when a
// window-size change or a continue signal interrupts the wait.
#pragma once

#include <curses.h>

// Key values besides the bytes 0..255.
inline constexpr int keyEscape = 27;
inline constexpr int keyRedraw = 12;          // Ctrl-L, also after a resize
inline constexpr int keyLoneEscape = 254;     // Escape with nothing after it
inline constexpr int keyMenuContext = 253;    // leads menu-only bindings
inline constexpr int keyPause = 255;          // pause marker of recordings
inline constexpr int keySwallowed = -1;       // taken by the recorder

// Escape delay in tenths of a second (1..255); start-up sets it from
// NCURSESDELAY. Values outside the range are clamped when used.
extern int escapeDelay;

// Where the reader's bytes come from. The curses source reads a window; tests
// feed their own.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // Waits for a byte; returns it (0..255), or -1 on a read error.
    virtual int next() = 0;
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

// Reads the terminal through curses on one window (stdscr when null):
// wgetch, half-delay mode for the Escape delay, no-delay mode for polling.
class CursesKeySource : public KeySource {
  public:
    explicit CursesKeySource(WINDOW* w) : win(w ? w : stdscr) {}
    int next() override;
    int nextWithin(int tenths) override;
    int poll() override;
    void pushBack(int byte) override;
    void discard() override;
    void pause(int ms) override;

  private:
    WINDOW* win;
};

// Keystroke playback and recording, plugged in by the macro subsystem. Every
// hook may be null; the defaults play nothing and record nothing.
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
};
void setKeyStreamHooks(const KeyStreamHooks& hooks);

// Called after a signal jumped back into readKey; the lead's signal set-up
// may re-install its resize handler here. May be null.
extern void (*afterKeyReaderJump)();

// Reads one key for the editor or a menu. A window-size change or continue
// signal during the wait (inKeyWait set) returns 12. Returns 0..255, 254 for
// a lone Escape, -1 for a key the recorder swallowed or a read error.
int readKey(WINDOW* win);
// The same without the jump point: signals leave the wait alone.
int readKeyNoJump(WINDOW* win);
// 1 when a key can be read without waiting (a playback key, a split key
// still to deliver, or terminal input), else 0.
int inputPending();
// Reads what one key press sends: one key, then the bytes that follow within
// 10 ms pauses, at most max keys; type-ahead beyond them is discarded.
// Returns the number of keys stored in out (0 when max < 1).
int readKeySequence(unsigned char* out, int max);

// The same operations on a given byte source (for tests and other readers).
int readKeyFrom(KeySource& src);
int readKeyNoJumpFrom(KeySource& src);
int inputPendingFrom(KeySource& src);
int readKeySequenceFrom(KeySource& src, unsigned char* out, int max);

// Forgets a split key still to deliver (a new screen, or tests).
void resetKeyReader();
