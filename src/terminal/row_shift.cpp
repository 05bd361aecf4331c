#include "terminal/row_shift.h"

#include <algorithm>
#include <vector>

namespace {

// Sums of costs over row ranges.
class RangeSums {
  public:
    RangeSums(int rows, const std::function<long(int)>& cost) : sums(static_cast<std::size_t>(rows) + 1, 0) {
        for (int r = 0; r < rows; r++)
            sums[static_cast<std::size_t>(r) + 1] = sums[static_cast<std::size_t>(r)] + cost(r);
    }
    // Rows first .. last, inclusive.
    long over(int first, int last) const {
        return sums[static_cast<std::size_t>(last) + 1] - sums[static_cast<std::size_t>(first)];
    }

  private:
    std::vector<long> sums;
};

}  // namespace

namespace {

// Whether some wanted row r is shown row r + d (d may be negative).
bool someRowInPlaceAfter(const RowShiftInput& in, int d) {
    for (int r = std::max(0, -d); r < in.rows && r + d < in.rows; r++)
        if (in.same(r, r + d))
            return true;
    return false;
}

}  // namespace

std::optional<RowShift> findRowShift(const RowShiftInput& in) {
    const int n = in.rows;
    if (n < 2)
        return std::nullopt;
    std::vector<long> stay(static_cast<std::size_t>(n));
    for (int r = 0; r < n; r++)
        stay[static_cast<std::size_t>(r)] = in.over(r, r);
    // What sending row r over a blank saves against sending it as it stands.
    const RangeSums blankGain(n, [&](int r) { return stay[static_cast<std::size_t>(r)] - in.overBlank(r); });
    std::optional<RowShift> best;
    auto consider = [&](long gain, int top, int bottom, int by) {
        gain -= in.overhead;
        if (gain > 0 && (!best || gain > best->gain))
            best = RowShift{top, bottom, by, gain};
    };
    for (int d = 1; d < n; d++) {
        // Up by d: rows a .. e get shown rows a + d .. e + d and rows e + 1
        // .. e + d come in blank. For each e the best a starts the largest
        // sum of savings ending at e.
        if (someRowInPlaceAfter(in, d)) {
            long run = 0;
            int start = 0;
            for (int e = 0; e + d < n; e++) {
                if (run <= 0) {
                    run = 0;
                    start = e;
                }
                run += stay[static_cast<std::size_t>(e)] - in.over(e, e + d);
                consider(run + blankGain.over(e + 1, e + d), start, e + d, d);
            }
        }
        // Down by d: rows a .. a + d - 1 come in blank and rows s = a + d ..
        // e get shown rows s - d .. e - d; the sums run from the bottom.
        if (someRowInPlaceAfter(in, -d)) {
            long run = 0;
            int end = n - 1;
            for (int s = n - 1; s >= d; s--) {
                if (run <= 0) {
                    run = 0;
                    end = s;
                }
                run += stay[static_cast<std::size_t>(s)] - in.over(s, s - d);
                consider(run + blankGain.over(s - d, s - 1), s - d, end, -d);
            }
        }
    }
    return best;
}
