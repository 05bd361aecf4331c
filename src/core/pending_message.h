// The pending message: the last message written with a copy, or an error text
// left by the file store or by opening an editor. An editor's redraw shows it;
// the main loop clears it before an editor gets control. Lives in the core so
// that the lowest layers (the store) can leave a text for the screen.
#pragma once

#include <cstddef>

// Longest text kept; longer texts are cut there.
inline constexpr std::size_t pendingMessageCapacity = 200;

// Copy (at most 200 characters of) text into the pending message.
void setPendingMessage(const char* text);
// Format (at most 254 characters) and keep the first 200 as the pending message.
void pendingMessagef(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The pending message; an empty string when there is none.
const char* pendingMessage();
void clearPendingMessage();
