// The file's own bytes behind the changed blocks: what an undo record points
// at instead of holding a copy of bytes that no change had covered.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "store/file_store.h"

namespace {
// Reads of the file go in pieces of at most this many bytes, so that a
// device's sector-aligned scratch stays small.
constexpr int64_t diskpiece = int64_t(1) << 20;
} // namespace

int64_t FileStore::stretch(int64_t offset, int64_t count, bool* ondisk) const {
    std::shared_lock guard(storelock);
    if (offset < 0 || count <= 0 || offset >= filesize)
        return 0;
    const int64_t end = offset + std::min(count, filesize - offset);
    const int64_t first = offset / blocksize;
    ChangedBlock* node = tree.lowerbound(first);
    if (!node || node->block != first) {
        *ondisk = true;
        return (node ? std::min(end, node->block * blocksize) : end) - offset;
    }
    *ondisk = false;
    int64_t block = first;
    for (node = tree.next(node); node && node->block == block + 1; node = tree.next(node))
        ++block;
    return std::min(end, (block + 1) * blocksize) - offset;
}

bool FileStore::diskreadable(int64_t offset) {
    std::shared_lock guard(storelock);
    return probe(offset);
}

int64_t FileStore::putdisk(int64_t offset, int64_t count) {
    std::unique_lock guard(storelock);
    if (offset < 0 || count <= 0 || offset >= filesize || count > filesize - offset)
        return NOTFOUND;
    if (!probe(offset + count - 1))
        return NOTFOUND;
    const int64_t end = offset + count;
    std::vector<unsigned char> piece;
    ChangedBlock* node = tree.lowerbound(offset / blocksize);
    while (node && node->block * blocksize < end) {
        // A run of consecutive changed blocks, read from the file in pieces.
        const int64_t from = std::max(offset, node->block * blocksize);
        int64_t to = std::min(end, (node->block + 1) * blocksize);
        ChangedBlock* last = node;
        for (ChangedBlock* n = tree.next(last); n && n->block == last->block + 1 && to < end; n = tree.next(n)) {
            last = n;
            to = std::min(end, (n->block + 1) * blocksize);
        }
        for (int64_t at = from; at < to;) {
            const int64_t n = std::min(diskpiece, to - at);
            piece.resize(size_t(n));
            if (readfile(at, n, piece.data()) != n)
                return NOTFOUND;
            for (int64_t done = 0; done < n;) {
                const int64_t block = (at + done) / blocksize, within = (at + done) % blocksize;
                const int64_t k = std::min(n - done, blocksize - within);
                ChangedBlock* target = writableblock(block, within == 0 && k >= should(block));
                if (!target)
                    return NOTFOUND;
                std::memcpy(target->buffer + within, piece.data() + done, size_t(k));
                done += k;
            }
            at += n;
        }
        node = tree.next(last);
    }
    return count;
}
