// The cheapest order to visit places in: small cost tables whose best order
// is known, and an exhaustive check over every order of random tables.
#include "terminal/visit_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using Table = std::vector<std::vector<long>>;

// Adds the cost of starting at the first place, each step from one place to the next, and
// finishing at the last. The order must not be empty. For {2, 0, 1} in the third case below that
// is 1 + 1 + 1 + 0 = 3, against 9 + 1 + 9 + 0 = 19 for the given order.
long costOf(const std::vector<int>& order, const std::vector<long>& start, const Table& between,
            const std::vector<long>& finish) {
    long c = start[order.front()] + finish[order.back()];
    for (std::size_t i = 1; i < order.size(); i++)
        c += between[order[i - 1]][order[i]];
    return c;
}

TEST(VisitOrder, TakesTheCheapestOrderAndTheGivenOneOnATie) {
    struct Case {
        const char* what;
        std::vector<long> start;
        Table between;
        std::vector<long> finish;
        // In the tie case every order costs 1 + 1 + 1 + 0 = 3, so only the tie rule makes {0, 1,
        // 2} the one right answer.
        std::vector<int> order;
    } const cases[] = {
        {"one place", {3}, {{0}}, {0}, {0}},
        {"all the same: the given order", {1, 1, 1}, {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}, {0, 0, 0}, {0, 1, 2}},
        {"the last place is cheap to start at", {9, 9, 1}, {{0, 1, 9}, {9, 0, 9}, {1, 9, 0}}, {0, 0, 0}, {2, 0, 1}},
        {"ending where it pays", {1, 1}, {{0, 1}, {1, 0}}, {5, 0}, {0, 1}},
        {"ending where it pays, the other way", {1, 1}, {{0, 1}, {1, 0}}, {0, 5}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cheapestOrder(c.start, c.between, c.finish), c.order);
    }
}

TEST(VisitOrder, NoOrderIsCheaperOnRandomTables) {
    // The fixed seed repeats the same tables on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<long> cost(0, 30);
    // Seven places have 5040 orders, still few enough to try them all in each round.
    for (int n = 2; n <= 7; n++) {
        for (int round = 0; round < 20; round++) {
            SCOPED_TRACE(testing::Message() << n << " places, round " << round);
            std::vector<long> start(n), finish(n);
            Table between(n, std::vector<long>(n));
            for (int i = 0; i < n; i++) {
                start[i] = cost(random);
                finish[i] = cost(random);
                // Both directions are drawn separately, so going from i to j may cost something
                // other than going back.
                for (int j = 0; j < n; j++)
                    between[i][j] = cost(random);
            }
            const std::vector<int> found = cheapestOrder(start, between, finish);
            std::vector<int> sorted = found;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> order(n);
            std::iota(order.begin(), order.end(), 0);
            // Checked before costOf uses the result as indexes; a place left out or visited twice
            // could also look cheaper than any real order.
            ASSERT_EQ(sorted, order) << "not a permutation";
            long best = costOf(order, start, between, finish);
            // next_permutation reaches every order only when it starts from the ascending one,
            // which iota has set up.
            while (std::next_permutation(order.begin(), order.end()))
                best = std::min(best, costOf(order, start, between, finish));
            // Costs are compared, not orders, because several orders may share the lowest cost.
            EXPECT_EQ(costOf(found, start, between, finish), best);
        }
    }
}

} // namespace
