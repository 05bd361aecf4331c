// Finding the rows of a screen update that the terminal can scroll into
// place instead of having them sent again: when a view moves by a few lines,
// most of its rows are already on the terminal, a few rows higher or lower.
// Plain logic on row comparisons and costs, so it builds without curses.
#pragma once

#include <functional>
#include <optional>

// Scroll rows top .. bottom (inclusive) by `by` rows: up (the content moves
// towards row 0, blank rows come in at the bottom) when by > 0, down when by
// < 0. gain is what it saves, in the units of the costs given.
struct RowShift {
    int top = 0;
    int bottom = 0;
    int by = 0;
    long gain = 0;
};

// What findRowShift needs to know of rows 0 .. rows - 1.
struct RowShiftInput {
    int rows = 0;
    // Whether the wanted row r is the same as row s the terminal shows now
    // (cheap: a scroll is only looked at where some row came into place).
    std::function<bool(int r, int s)> same;
    // The cost of sending the wanted row r over row s the terminal shows,
    // and over a blank row.
    std::function<long(int r, int s)> over;
    std::function<long(int r)> overBlank;
    // What one scroll costs.
    long overhead = 0;
};

// The scroll that saves most: each row of its region is then sent over the
// row scrolled there, or over a blank for the rows that come in; rows that
// differ only a little from the row scrolled there (the cursor's highlight
// that moved) may belong to it. Nothing when no scroll saves more than its
// overhead. Looks at the distances where some row came into place, with
// O(rows) cost comparisons for each.
std::optional<RowShift> findRowShift(const RowShiftInput& in);
