// The key reader on the screen's keyboard (core/keys.h has the reader itself).
#pragma once

class Window;

// readKeyFrom on the keyboard of window w, which reading brings up to date;
// the screen's own keyboard when w is null.
int readKey(Window* w);
// readEditorKeyFrom the same way (the editor's key loop).
int readEditorKey(Window* w);
// readKeyNoJumpFrom the same way.
int readKeyNoJump(Window* w);
// inputPendingFrom the screen's keyboard.
int inputPending();
// readKeySequenceFrom the screen's keyboard.
int readKeySequence(unsigned char* out, int max);
// Throws away the keys typed ahead.
void discardTypeahead();
// Sleeps ms milliseconds, as the keyboard waits.
void pauseKeyboard(int ms);
