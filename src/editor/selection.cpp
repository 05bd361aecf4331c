/*
 * Works out the selected bytes afresh from the anchor and the cursor on each call, so either may
 * come first in the file.
 */
#include "editor/selection.h"

#include <algorithm>

int64_t Selection::range(int64_t cursoritem, int64_t itemsize, int64_t filesize, int64_t& start) const {
    start = 0;
    if (!active())
        return 0;
    const int64_t s = std::max<int64_t>(itemsize, 1);
    const int64_t c = cursoritem;
    const int64_t a = selectanchor;
    start = std::min(c, a);
    const int64_t distance = c > a ? c - a : a - c;
    // The end item counts too: anchor 8, cursor 16 and size 4 give 4 * (8 / 4 + 1) = 12 bytes.
    int64_t length = s * (distance / s + 1);
    if (start + length > filesize)
        length = std::max<int64_t>(filesize - start, 0);
    return length;
}

bool Selection::holds(int64_t offset, int64_t cursoritem, int64_t itemsize, int64_t filesize) const {
    int64_t start;
    const int64_t length = range(cursoritem, itemsize, filesize, start);
    return length != 0 && start <= offset && offset < start + length;
}
