// The terminal's description in terminfo: its key strings.
#pragma once

// Screen::capability from the terminfo entry curses has loaded; 0 for every
// capability while none is loaded.
int cursesCapability(const char* capname, unsigned char* out, int max);
// Loads the start-up bindings (core/bindings.h) before the terminal is set
// up, reading the terminal's terminfo entry only for its key strings.
// Returns false (loading nothing) when there is no entry; does nothing but
// return true once the bindings are there.
bool loadStartupBindingsEarly();
