// The message line operations that need no editor at hand: they write on the
// message line of the current editor (or the error stream before there is one).
#pragma once

// Copies text into the pending message and shows it on the current editor's
// message line. Returns 0.
int messageCurrent(const char* text);
// Formats (at most 254 characters) and shows as messageCurrent. Returns 0.
int messagef(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
