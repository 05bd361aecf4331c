#include "terminal/visit_order.h"

#include <limits>

std::vector<int> cheapestOrder(const std::vector<long>& start, const std::vector<std::vector<long>>& between,
                               const std::vector<long>& finish) {
    const int n = static_cast<int>(start.size());
    if (n <= 1)
        return n == 1 ? std::vector<int>{0} : std::vector<int>{};
    constexpr long none = std::numeric_limits<long>::max();
    const std::size_t subsets = std::size_t(1) << n;
    // cost[set][last]: the cheapest way to visit the places of set, ending
    // at last; from[set][last] the place before last.
    std::vector<long> cost(subsets * n, none);
    std::vector<int> from(subsets * n, -1);
    auto at = [n](std::size_t set, int last) { return set * static_cast<std::size_t>(n) + last; };
    // Costs are counted in sixteenths, a sixteenth more for each step that
    // leaves the given order: at most maxVisitOrder of them, so they only
    // choose among orders that cost the same.
    auto step = [](long c, bool inOrder) { return c * 16 + (inOrder ? 0 : 1); };
    for (int j = 0; j < n; j++)
        cost[at(std::size_t(1) << j, j)] = step(start[j], j == 0);
    for (std::size_t set = 1; set < subsets; set++)
        for (int last = 0; last < n; last++) {
            const long c = cost[at(set, last)];
            if (c == none)
                continue;
            for (int j = 0; j < n; j++) {
                const std::size_t bit = std::size_t(1) << j;
                if (set & bit)
                    continue;
                const long next = c + step(between[last][j], j == last + 1);
                long& best = cost[at(set | bit, j)];
                if (next < best) {
                    best = next;
                    from[at(set | bit, j)] = last;
                }
            }
        }
    const std::size_t all = subsets - 1;
    int last = 0;
    long best = none;
    for (int j = 0; j < n; j++) {
        const long c = cost[at(all, j)];
        if (c != none && c + finish[j] * 16 < best) {
            best = c + finish[j] * 16;
            last = j;
        }
    }
    std::vector<int> order(n);
    std::size_t set = all;
    for (int i = n - 1; i >= 0; i--) {
        order[i] = last;
        const int before = from[at(set, last)];
        set &= ~(std::size_t(1) << last);
        last = before;
    }
    return order;
}
