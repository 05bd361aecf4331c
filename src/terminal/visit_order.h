// The cheapest order to visit a few places in, given what it costs to reach
// each one first, to go from one to another and to end at each: the screen
// writer's order for the few runs of changed cells a key brings, so that
// the cursor moves and look changes between them add up to the least.
// Plain logic, built without curses.
#pragma once

#include <vector>

// The most places cheapestOrder takes: it costs O(2^n n^2).
inline constexpr int maxVisitOrder = 10;

// A permutation of 0 .. n - 1 (n = start.size(), at most maxVisitOrder)
// minimising start[first] + the between[i][j] of each step + finish[last].
// Among equally cheap orders, the one that leaves the given order least.
std::vector<int> cheapestOrder(const std::vector<long>& start, const std::vector<std::vector<long>>& between,
                               const std::vector<long>& finish);
