// The cursor history of one editor: a ring of the last places the cursor
// rested on before a key was read, walked back and forth by prevpos and
// nextpos.
#pragma once

#include <cstdint>

class PositionHistory {
  public:
    static constexpr int historySize = 50;  // places kept

    // Records place when it differs from the place at the walk's position;
    // the places walked forward from are forgotten.
    void record(int64_t place);
    // One step back (forward); the place there, or false (nothing moves) at
    // the oldest (newest) place kept.
    bool back(int64_t& place);
    bool forward(int64_t& place);

  private:
    int64_t history[historySize] = {};  // file offsets, addressed modulo historySize
    int historyidx = 0;                 // the walk's position
    int historynewest = 0;              // the newest place recorded
};
