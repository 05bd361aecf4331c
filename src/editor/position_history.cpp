/*
 * Moves a position over a ring of file offsets; recording after a walk back drops the places
 * ahead.
 */
#include "editor/position_history.h"

void PositionHistory::record(int64_t place) {
    if (place == history[historyidx % historySize])
        return;
    historyidx += 1;
    historynewest = historyidx;
    history[historyidx % historySize] = place;
}

bool PositionHistory::back(int64_t& place) {
    // With historynewest 60 the walk stops at 11, since entry 10 would share slot 10 with entry
    // 60.
    if (historyidx <= 0 || historyidx <= historynewest - (historySize - 1))
        return false;
    historyidx -= 1;
    place = history[historyidx % historySize];
    return true;
}

bool PositionHistory::forward(int64_t& place) {
    if (historyidx >= historynewest)
        return false;
    historyidx += 1;
    place = history[historyidx % historySize];
    return true;
}
