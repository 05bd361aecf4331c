// The keyboard of interactive searches on the real terminal.
#pragma once

// Makes the terminal the keyboard the search engines poll
// (search/engines/keyboard_poll.h).
void installSearchKeyboard();
