/*
 * Maps strip rows to file offsets and back with one ceiling division, which begin, end and rowof
 * share so that they agree on the boundaries.
 */
#include "overview/region_scale.h"

#include <algorithm>

int64_t RegionScale::regionbytes() const {
    if (rows <= 0 || filesize <= 0)
        return 1;
    // Written so that sizes near the largest offset do not overflow.
    return std::max<int64_t>(filesize / rows + (filesize % rows != 0), 1);
}

bool RegionScale::hasregion(int r) const { return r >= 0 && r < rows && begin(r) < filesize; }

int64_t RegionScale::begin(int r) const { return std::min(int64_t(r) * regionbytes(), filesize); }

// 10 bytes on 4 rows take 3 each: row 3 is cut to [9, 10).
int64_t RegionScale::end(int r) const { return std::min(begin(r) + regionbytes(), filesize); }

int RegionScale::rowof(int64_t offset) const {
    if (offset < 0 || offset >= filesize || rows <= 0)
        return -1;
    return int(std::min<int64_t>(offset / regionbytes(), rows - 1));
}
