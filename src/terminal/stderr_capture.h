// Standard error while the screen is up: what the program writes there
// (a store's warning on a failed write, say) would land in the middle of the
// curses picture and stay until the next full repaint. While the screen is
// up, file descriptor 2 goes to an anonymous file instead; when the screen is
// left (a shell, a child program, the end), it is put back and what was
// caught is written to it, so nothing is lost and the picture stays whole.
// All calls are async-signal-safe, so a fatal signal's exit may release.
#pragma once

// Sends descriptor 2 to the anonymous file. Does nothing when already
// capturing, or when the file cannot be made (2 then stays as it was).
void captureStderr();

// Puts descriptor 2 back and writes out what was caught since the capture
// began. Does nothing when not capturing.
void releaseStderr();
