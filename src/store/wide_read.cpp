// Large reads of the content in pieces on several threads.
#include <algorithm>
#include <mutex>
#include <vector>

#include "core/parallel_pieces.h"
#include "store/file_store.h"

int64_t FileStore::getmemwide(int64_t offset, int64_t count, void* buffer) {
    // One shared lock for all the readers: the tree and the size hold still
    // until every piece is in.
    std::shared_lock guard(storelock);
    auto* dst = static_cast<unsigned char*>(buffer);
    const int64_t total = bytesinside(offset, count);
    const unsigned readers = fillthreads();
    if (total == 0 || total == NOTFOUND || total < widefillbytes || readers == 1)
        return total == 0 || total == NOTFOUND ? total : getmemlocked(offset, total, dst);
    // Pieces end on block boundaries, so that no block is read twice.
    std::vector<int64_t> bounds{offset};
    for (unsigned i = 1; i < readers; ++i) {
        const int64_t cut = (offset + total / readers * i) / blocksize * blocksize;
        if (cut > bounds.back())
            bounds.push_back(cut);
    }
    bounds.push_back(offset + total);
    const size_t pieces = bounds.size() - 1;
    std::vector<int64_t> got(pieces, NOTFOUND);
    auto readpiece = [&](size_t i) {
        got[i] = getmemlocked(bounds[i], bounds[i + 1] - bounds[i], dst + (bounds[i] - offset));
    };
    runpieces(pieces, readpiece);
    for (size_t i = 0; i < pieces; ++i)
        if (got[i] != bounds[i + 1] - bounds[i])
            return NOTFOUND;
    return total;
}
