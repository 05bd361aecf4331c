// Opening, sizing and the block and byte access of FileStore.
#include "store/file_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/parallel_pieces.h"
#include "core/pending_message.h"
#include "core/settings.h"

void RegexBufferDeleter::operator()(re_pattern_buffer* p) const {
    regfree(p);
    delete p;
}

void RegistersDeleter::operator()(re_registers* p) const {
    // re_search allocates the register arrays with malloc.
    std::free(p->start);
    std::free(p->end);
    delete p;
}

namespace {
// Scratch for sector-aligned reads: one per thread, since the hit list reads
// while the user-interface thread does. It grows to one block plus a sector.
std::vector<unsigned char>& alignedscratch() {
    thread_local std::vector<unsigned char> scratch;
    return scratch;
}
} // namespace

// Tells the store's watch of a change when it goes out of scope: declared
// before the lock guard, it runs after the lock is released, so the watch may
// take locks of its own that a reading thread holds while it waits for none.
class ChangeNote {
  public:
    ChangeNote(const FileStore& store, int64_t offset, int64_t count)
        : store(store), offset(offset), count(count) {}
    ~ChangeNote() {
        if (store.changewatch)
            store.changewatch(offset, count);
    }
    ChangeNote(const ChangeNote&) = delete;
    ChangeNote& operator=(const ChangeNote&) = delete;

  private:
    const FileStore& store;
    int64_t offset, count;
};

FileStore::FileStore(const char* name) : filename(name ? name : ""), tree(2048) {
    openandsize();
}

FileStore::~FileStore() {
    if (filehandle != platform::invalidHandle)
        closehandle(filehandle);
}

void FileStore::closehandle(platform::Handle h) {
    if (!platform::closeFile(h))
        std::fputs("Close failed\n", stderr);
}

void FileStore::setname(const char* name) {
    std::unique_lock guard(storelock);
    filename = name ? name : "";
}

bool FileStore::untitled() const { return filename.compare(0, 8, "Untitled") == 0; }

void FileStore::becomefile(const char* name, platform::Handle h) {
    std::unique_lock guard(storelock);
    ++diskwrites;
    if (filehandle != platform::invalidHandle)
        closehandle(filehandle);
    filehandle = h;
    filename = name ? name : "";
    tree.clear();
    origsize = filesize;
    errorstate = 0;
    takeinformation();
}

// ---------------------------------------------------------------- sizing

void FileStore::openandsize() {
    int64_t lo = 0, hi = INT64_MAX;
    filehandle = platform::openFile(filename.c_str(), platform::OpenMode::read);
    if (filehandle == platform::invalidHandle) {
        setPendingMessage(platform::errorText(platform::lastError()).c_str());
        errorstate = 9;
        return;
    }
    platform::fileInformation(filehandle, &fileinfo);
    blocksize = settings.diskBlockSize >= 1 ? settings.diskBlockSize : 2048;
    if (fileinfo.device)
        filesize = devicesize(&lo, &hi);
    tree.reset(blocksize);
    if (settings.forcedFileSize > 0) {
        filesize = settings.forcedFileSize;
    } else if (filesize == 0) {
        if (lo != 0 || hi < INT64_MAX) {
            findsize(lo, hi);
        } else if (fileinfo.directory) {
            errorstate = 5;
            return;
        } else {
            int64_t s = fileinfo.size;
            if (s == 0)
                s = std::max<int64_t>(0, platform::fileSize(filehandle));
            if (s <= 0)
                findsize(lo, hi);
            else if (probe(s))
                findsize(s, hi); // longer than reported
            else if (probe(s - 1))
                filesize = s;
            else
                findsize(lo, s - 1);
        }
    }
    origsize = filesize;
}

// Size of a device from its length and geometry, confirmed by probes at the
// edges; 0 when unknown. May narrow [*lo, *hi] for findsize.
int64_t FileStore::devicesize(int64_t* lo, int64_t* hi) {
    extendedio = platform::allowExtendedIo(filehandle);
    int sector = 0;
    if (platform::deviceSectorSize(filehandle, &sector))
        sectorsize = sector;
    int64_t g = 0;
    platform::DriveGeometry geo;
    if (platform::driveGeometry(filehandle, &geo)) {
        sectorsize = int32_t(geo.bytespersector);
        g = geo.cylinders * geo.trackspercylinder * geo.sectorspertrack * geo.bytespersector;
    }
    if (sectorsize > 1)
        blocksize = sectorsize * ((blocksize - 1) / sectorsize + 1);
    int64_t length = INT64_MAX;
    if (platform::deviceLength(filehandle, &length) && !settings.alwaysTestSize)
        return length;
    int64_t small = std::min(g, length), big = std::max(g, length);
    if (*lo < small) {
        if (!probe(small - 1)) {
            *hi = small - 1;
            return 0;
        }
        if (!probe(small))
            return small;
        *lo = small;
    }
    if (big >= *hi)
        return 0;
    if (!probe(big)) {
        if (!probe(big - 1)) {
            *hi = big - 1;
            return 0;
        }
        return big;
    }
    return settings.alwaysTestSize ? 0 : big;
}

bool FileStore::probe(int64_t x) {
    if (x < 0)
        return false;
    if (sectorsize < 2) {
        unsigned char byte;
        return platform::readAt(filehandle, x, 1, &byte) == 1;
    }
    std::vector<unsigned char>& scratch = alignedscratch();
    scratch.resize(std::max<size_t>(scratch.size(), size_t(sectorsize)));
    return platform::readAt(filehandle, x - x % sectorsize, sectorsize, scratch.data()) == sectorsize;
}

// Binary search for the first unreadable sector in [lo, hi].
void FileStore::findsize(int64_t lo, int64_t hi) {
    int64_t e = lo / sectorsize, f = hi / sectorsize;
    while (e < f) {
        int64_t m = e + (f - e) / 2;
        if (probe(m * sectorsize))
            e = m + 1;
        else
            f = m;
    }
    filesize = e * sectorsize;
    if (filesize == INT64_MAX)
        errorstate = 6;
}

// ---------------------------------------------------------------- reading

// Reads count bytes at offset from the file, in whole aligned sectors on a
// device. Returns how many of the wanted bytes arrived (0..count).
int64_t FileStore::readfile(int64_t offset, int64_t count, void* dst) {
    if (count <= 0)
        return 0;
    if (sectorsize < 2) {
        int64_t got = platform::readAt(filehandle, offset, count, dst);
        return got < 0 ? 0 : got;
    }
    int64_t skip = offset % sectorsize;
    int64_t whole = sectorsize * ((count + skip + sectorsize - 1) / sectorsize);
    std::vector<unsigned char>& scratch = alignedscratch();
    if (scratch.size() < size_t(whole))
        scratch.resize(size_t(whole));
    int64_t got = platform::readAt(filehandle, offset - skip, whole, scratch.data());
    int64_t useful = std::clamp<int64_t>(got - skip, 0, count);
    std::memcpy(dst, scratch.data() + skip, size_t(useful));
    return useful;
}

bool FileStore::inside(int64_t block) const {
    return block >= 0 && block < filesize / blocksize + (filesize % blocksize != 0);
}

int64_t FileStore::should(int64_t block) const {
    return std::min<int64_t>(blocksize, filesize - block * blocksize);
}

// The valid bytes of block into dst; scan allows the read-ahead.
int64_t FileStore::fetchblock(int64_t block, void* dst, bool scan) {
    if (!inside(block))
        return 0;
    int64_t length = should(block);
    if (ChangedBlock* node = tree.find(block)) {
        if (node->length < length)
            return -2;
        std::memcpy(dst, node->buffer, size_t(length));
        return length;
    }
    if (scan && readahead.fetch(filehandle, block, blocksize, length, filesize, sectorsize, dst))
        return length;
    return readfile(block * blocksize, length, dst) == length ? length : -2;
}

int64_t FileStore::getblock(int64_t block, void* buffer) {
    std::shared_lock guard(storelock);
    return fetchblock(block, buffer, true);
}

int64_t FileStore::nextdata(int64_t offset) {
    std::shared_lock guard(storelock);
    if (offset >= filesize)
        return filesize;
    offset = std::max<int64_t>(offset, 0);
    ChangedBlock* changed = tree.lowerbound(offset / blocksize);
    const int64_t changedat =
        changed ? std::max(offset, changed->block * int64_t(blocksize)) : filesize;
    int64_t data = platform::nextData(filehandle, offset);
    if (data == platform::unknownData)
        return offset;
    if (data == platform::noData) {
        // Holes to the end of the file on disk; past that nothing can be
        // read, which is no zero either.
        platform::FileInformation now;
        data = platform::fileInformation(filehandle, &now) ? std::max(offset, now.size) : offset;
    }
    return std::min({data, changedat, filesize});
}

// count bytes at within of block: from its node, or from the file.
bool FileStore::getpiece(int64_t block, int64_t within, int64_t count, unsigned char* dst) {
    if (ChangedBlock* node = tree.find(block)) {
        if (node->length < within + count)
            return false;
        std::memcpy(dst, node->buffer + within, size_t(count));
        return true;
    }
    return readfile(block * blocksize + within, count, dst) == count;
}

int64_t FileStore::bytesinside(int64_t a, int64_t n) const {
    if (a < 0 || n < 0)
        return NOTFOUND;
    if (a >= filesize)
        return n == 0 && a == filesize ? 0 : NOTFOUND;
    return std::min(n, filesize - a);
}

int64_t FileStore::getmemlocked(int64_t a, int64_t n, unsigned char* dst) {
    int64_t total = bytesinside(a, n);
    if (total == 0 || total == NOTFOUND)
        return total;
    if (sectorsize < 2)
        return getrunslocked(a, total, dst);
    int64_t block = a / blocksize;
    int64_t first = std::min<int64_t>(total, blocksize - a % blocksize);
    if (!getpiece(block, a % blocksize, first, dst))
        return NOTFOUND;
    int64_t done = first;
    for (++block; total - done >= blocksize; ++block, done += blocksize)
        if (!getpiece(block, 0, blocksize, dst + done))
            return NOTFOUND;
    if (done < total && !getpiece(block, 0, total - done, dst + done))
        return NOTFOUND;
    return total;
}

int64_t FileStore::getrunslocked(int64_t a, int64_t total, unsigned char* dst) {
    const int64_t end = a + total;
    ChangedBlock* node = tree.lowerbound(a / blocksize);
    for (int64_t at = a; at < end;) {
        if (node && node->block == at / blocksize) {
            const int64_t within = at % blocksize;
            const int64_t count = std::min(end - at, blocksize - within);
            if (node->length < within + count)
                return NOTFOUND;
            std::memcpy(dst + (at - a), node->buffer + within, size_t(count));
            at += count;
            node = tree.next(node);
            continue;
        }
        // Up to the next changed block, the file's bytes in one read.
        const int64_t stop = node ? std::min(end, node->block * blocksize) : end;
        if (readfile(at, stop - at, dst + (at - a)) != stop - at)
            return NOTFOUND;
        at = stop;
    }
    return total;
}

int64_t FileStore::getmem(int64_t offset, int64_t count, void* buffer) {
    std::shared_lock guard(storelock);
    return getmemlocked(offset, count, static_cast<unsigned char*>(buffer));
}

// ---------------------------------------------------------------- writing

// The node of block, inside the file, made ready to take new bytes: created
// when missing (read from the file unless coveredwhole says the caller
// overwrites all its valid bytes), completed when its valid length is short.
// Returns null, changing nothing, when the bytes it needs cannot be read:
// bytes never read must not reach the file as data.
ChangedBlock* FileStore::writableblock(int64_t block, bool coveredwhole) {
    int64_t want = should(block);
    ChangedBlock* node = tree.find(block);
    if (node && node->length >= want)
        return node;
    if (coveredwhole) {
        if (!node)
            return want == blocksize ? tree.insertfull(block) : tree.insert(block, want);
        node->length = want;
        return node;
    }
    unsigned char* fresh = tree.newbuffer();
    std::memset(fresh, 0, size_t(blocksize));
    int64_t got = readfile(block * blocksize, want, fresh);
    if (!node) {
        if (got != want) {
            tree.freebuffer(fresh);
            return nullptr;
        }
        return tree.insert(block, want, fresh);
    }
    std::fprintf(stderr, "putblockpiece %zd (intree)!=%zd (should)\n", ssize_t(node->length), ssize_t(want));
    if (got < want) {
        std::fprintf(stderr, "putblockpiece %zd(read)!=%zd(should)\n", ssize_t(-2), ssize_t(want));
        tree.freebuffer(fresh);
        return nullptr;
    }
    std::memcpy(fresh, node->buffer, size_t(node->length));
    tree.freebuffer(node->buffer);
    node->buffer = fresh;
    node->length = want;
    return node;
}

int64_t FileStore::putblockpiece(int64_t offset, int64_t count, const void* source) {
    ChangeNote note(*this, offset, count);
    std::unique_lock guard(storelock);
    if (offset < 0 || count < 0 || offset >= filesize)
        return NOTFOUND;
    int64_t block = offset / blocksize, within = offset % blocksize;
    count = std::min(count, should(block) - within);
    if (count == 0)
        return 0;
    ChangedBlock* node = writableblock(block, within == 0 && count >= should(block));
    if (!node)
        return NOTFOUND;
    std::memcpy(node->buffer + within, source, size_t(count));
    return count;
}

int64_t FileStore::putmem(int64_t a, int64_t n, const void* buffer) {
    ChangeNote note(*this, a, n);
    std::unique_lock guard(storelock);
    auto* src = static_cast<const unsigned char*>(buffer);
    int64_t total = bytesinside(a, n);
    if (total == 0 || total == NOTFOUND)
        return total;
    int64_t firstblock = a / blocksize, within = a % blocksize;
    int64_t first = std::min<int64_t>(total, blocksize - within);
    int64_t lastblock = firstblock + 1 + (total - first) / blocksize;
    int64_t last = (total - first) % blocksize;
    // Both partial blocks are made ready before any byte changes, so a block
    // that cannot be read fails the whole call without a half-done write.
    ChangedBlock* head = writableblock(firstblock, within == 0 && first >= should(firstblock));
    ChangedBlock* tail = last > 0 ? writableblock(lastblock, last >= should(lastblock)) : nullptr;
    if (!head || (last > 0 && !tail))
        return NOTFOUND;
    std::memcpy(head->buffer + within, src, size_t(first));
    putwhole(firstblock + 1, lastblock - firstblock - 1, src + first);
    if (tail)
        std::memcpy(tail->buffer, src + first + (lastblock - firstblock - 1) * blocksize, size_t(last));
    return total;
}

void FileStore::putwhole(int64_t first, int64_t blocks, const unsigned char* src) {
    const size_t size = size_t(blocksize);
    if (blocks * blocksize < widefillbytes || fillthreads() == 1) {
        for (int64_t i = 0; i < blocks; ++i) {
            ChangedBlock* node = tree.find(first + i);
            if (!node)
                node = tree.insertfull(first + i);
            std::memcpy(node->buffer, src + i * blocksize, size);
            node->length = blocksize;
        }
        return;
    }
    // The nodes first, on this thread (the tree is not shared), then the
    // bytes copied into their buffers in pieces on several threads: the
    // copies take the page faults of the fresh buffers.
    std::vector<unsigned char*> buffers(static_cast<size_t>(blocks));
    for (int64_t i = 0; i < blocks; ++i) {
        ChangedBlock* node = tree.find(first + i);
        if (!node)
            node = tree.insertfull(first + i);
        node->length = blocksize;
        buffers[size_t(i)] = node->buffer;
    }
    const size_t pieces = fillthreads();
    runpieces(pieces, [&](size_t p) {
        const int64_t from = blocks * int64_t(p) / int64_t(pieces), to = blocks * int64_t(p + 1) / int64_t(pieces);
        for (int64_t i = from; i < to; ++i)
            std::memcpy(buffers[size_t(i)], src + i * blocksize, size);
    });
}

int64_t FileStore::putblock(int64_t block, const void* buffer) {
    ChangeNote note(*this, block * int64_t(blocksize), blocksize);
    std::unique_lock guard(storelock);
    if (!inside(block))
        return 0;
    int64_t length = should(block);
    ChangedBlock* node = tree.find(block);
    if (!node)
        node = length == blocksize ? tree.insertfull(block) : tree.insert(block, 0);
    std::memcpy(node->buffer, buffer, size_t(length));
    node->length = length;
    return length;
}

int FileStore::extendto(int64_t newsize) {
    ChangeNote note(*this, filesize, newsize - filesize);
    std::unique_lock guard(storelock);
    if (newsize < filesize)
        return -1;
    int64_t block = filesize / blocksize;
    if (filesize > block * blocksize && !writableblock(block, false))
        return -1;
    filesize = newsize;
    // Every node inside the new size takes its full valid length again: the
    // old last block and any block a truncation left behind.
    for (ChangedBlock* node = tree.lowerbound(block); node && node->block * blocksize < newsize;
         node = tree.next(node))
        node->length = should(node->block);
    return 0;
}

int FileStore::truncateto(int64_t newsize) {
    ChangeNote note(*this, newsize, filesize - newsize);
    std::unique_lock guard(storelock);
    if (newsize < 0 || newsize > filesize)
        return -1;
    filesize = newsize;
    int64_t block = newsize / blocksize;
    if (ChangedBlock* node = tree.find(block))
        node->length = std::min<int64_t>(blocksize, newsize - block * blocksize);
    return 0;
}
