// Rewrites the repeat sequence (CSI n b: print the last character n more
// times) into the characters themselves before the terminal emulator sees
// them. The emulator used here leaves a pending line wrap behind a repeat
// that ends on the last column, so the next character written there (with
// automatic margins off, as curses does for the bottom-right cell) scrolls
// the screen. Everything else passes through unchanged, also when a
// sequence is split across reads.
#pragma once

#include <string>
#include <string_view>

class RepeatExpander {
  public:
    // The bytes to give the emulator for the next piece of program output.
    std::string feed(std::string_view bytes);

  private:
    enum class State { ground, escape, csi };
    State state = State::ground;
    std::string pending;   // an escape sequence read so far
    std::string last;      // the last printed character (UTF-8)
    std::string partial;   // bytes of a UTF-8 character still incomplete
    size_t expected = 0;   // bytes the character in partial will have
};
