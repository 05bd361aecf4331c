#include "ui/keyboard.h"

#include "core/keys.h"
#include "ui/screen.h"

namespace {
KeySource& keysOf(Window* w) { return w ? w->keys() : screen().keys(); }
}  // namespace

int readKey(Window* w) { return readKeyFrom(keysOf(w)); }

int readEditorKey(Window* w) { return readEditorKeyFrom(keysOf(w)); }

int readKeyNoJump(Window* w) { return readKeyNoJumpFrom(keysOf(w)); }

// Polling and sequences read the screen's own keyboard: nothing draws
// through it, so reading it never repaints, and it outlives every window.
int inputPending() { return inputPendingFrom(screen().keys()); }

int readKeySequence(unsigned char* out, int max) { return readKeySequenceFrom(screen().keys(), out, max); }

void discardTypeahead() { screen().keys().discard(); }

void pauseKeyboard(int ms) { screen().keys().pause(ms); }
