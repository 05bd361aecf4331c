// The file as it is on disk, beside the content being edited: what the
// editor compares the shown bytes with to mark the ones a save would change.
#include <algorithm>
#include <mutex>

#include "store/file_store.h"

int64_t FileStore::getondisk(int64_t offset, int64_t count, void* buffer) {
    if (offset < 0 || count <= 0 || offset >= origsize)
        return 0;
    std::shared_lock guard(storelock);
    return readfile(offset, std::min(count, origsize - offset), buffer);
}
