// Saving the changed blocks, writing copies, and telling whether the file
// changed: the FileStore operations behind save, save as and check-changed.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/settings.h"
#include "store/file_store.h"

namespace {
// Memory estimate of the tree: one chunk per 256 blocks.
constexpr int64_t chunkestimate = 14336;
// Below this a change of length is always held in memory.
constexpr int64_t alwaysinmemory = 337953;

int errorornonzero() {
    int e = platform::lastError();
    return e != 0 ? e : EIO;
}
} // namespace

bool memoryrule(int64_t n) {
    if (n <= alwaysinmemory)
        return true;
    int64_t b = settings.diskBlockSize >= 1 ? settings.diskBlockSize : 2048;
    int64_t free = platform::freePhysicalMemory();
    if (free < 0 || n > INT64_MAX / 4)
        return false;
    return free >= 3 * n + 2 * b + (n / b / 256 + 1) * chunkestimate;
}

// The information of the file the store reads, after its content changed;
// read through the handle, since the name may hold another file by now.
void FileStore::takeinformation() {
    readahead.invalidate();
    if (!platform::fileInformation(filehandle, &fileinfo))
        fileinfo.numberoflinks = 0;
}

// A save that stopped: every changed block stays in the tree, the store
// reads its file as before, and errorstate holds the cause.
int FileStore::savefailed(platform::Handle writer, int error) {
    if (writer != platform::invalidHandle)
        closehandle(writer);
    takeinformation();
    errorstate = error;
    return saveFailed;
}

int FileStore::savechanges() {
    std::unique_lock guard(storelock);
    ++diskwrites;
    platform::Handle writer = platform::openFile(filename.c_str(), platform::OpenMode::readWrite);
    if (writer == platform::invalidHandle)
        return savefailed(writer, errorornonzero());
    // The name is looked up again: a file or a symbolic link put in its
    // place since the open must not receive this file's blocks.
    platform::FileInformation opened;
    if (!platform::fileInformation(writer, &opened) || !platform::sameFile(opened, fileinfo)) {
        closehandle(writer);
        return saveNotTheFile;
    }
    if (extendedio)
        platform::allowExtendedIo(writer);
    if (filesize < origsize && !platform::setEndOfFile(writer, filesize))
        return savefailed(writer, errorornonzero());
    for (ChangedBlock* node = tree.first(); node; node = tree.next(node)) {
        int64_t start = node->block * blocksize;
        if (start >= filesize)
            continue;
        int64_t expected = should(node->block);
        if (node->length != expected)
            std::fprintf(stderr, "WARNING: savenode/1: not enough in node %lld %zd!=%zd\n",
                         (long long)node->block, ssize_t(expected), ssize_t(node->length));
        int64_t length = std::min(node->length, expected);
        errno = 0;
        int64_t written = platform::writeAt(writer, start, length, node->buffer);
        if (written != length) {
            std::fprintf(stderr, "write failed %zd!=%zd\n", ssize_t(written), ssize_t(length));
            return savefailed(writer, errorornonzero());
        }
    }
    // Write errors of devices and network file systems often show only when
    // the data reaches the disk: the save counts once it did.
    if (!platform::flushFile(writer))
        return savefailed(writer, errorornonzero());
    if (!platform::closeFile(writer))
        return savefailed(platform::invalidHandle, errorornonzero());
    tree.clear();
    origsize = filesize;
    takeinformation();
    return 0;
}

int FileStore::savetofile(platform::Handle h) {
    std::shared_lock guard(storelock);
    std::vector<unsigned char> buffer(static_cast<size_t>(blocksize));
    int64_t total = 0;
    for (int64_t block = 0; block * blocksize < filesize; ++block) {
        int64_t length = fetchblock(block, buffer.data(), true);
        if (length <= 0 || platform::writeSequential(h, length, buffer.data()) != length)
            return -1;
        total += length;
    }
    return total == filesize ? 0 : -1;
}

int FileStore::saverange(platform::Handle h, int64_t start, int64_t count) {
    std::shared_lock guard(storelock);
    if (start < 0 || count < 0 || start >= filesize)
        return start == filesize && count == 0 ? 0 : -1;
    if (count > filesize - start)
        return -1;
    std::vector<unsigned char> buffer(static_cast<size_t>(blocksize));
    auto piece = [&](int64_t offset, int64_t n) {
        return n == 0 || (getmemlocked(offset, n, buffer.data()) == n &&
                          platform::writeSequential(h, n, buffer.data()) == n);
    };
    int64_t first = std::min<int64_t>(count, blocksize - start % blocksize);
    if (!piece(start, first))
        return -1;
    int64_t block = (start + first) / blocksize;
    int64_t whole = (count - first) / blocksize;
    for (int64_t i = 0; i < whole; ++i, ++block)
        if (fetchblock(block, buffer.data(), true) != blocksize ||
            platform::writeSequential(h, blocksize, buffer.data()) != blocksize)
            return -1;
    int64_t last = (count - first) % blocksize;
    return piece(start + count - last, last) ? 0 : -1;
}

int FileStore::realchanges() {
    std::unique_lock guard(storelock);
    ++diskwrites;
    int64_t disksize = untitled() ? 1 : origsize;
    if (filesize != disksize)
        return -1;
    std::vector<unsigned char> ondisk(static_cast<size_t>(blocksize));
    for (ChangedBlock* node = tree.first(); node; node = tree.next(node)) {
        if (node->block * blocksize >= filesize)
            continue;
        int64_t expected = should(node->block);
        if (node->length != expected) {
            std::fprintf(stderr, "WARNING: changednode/1: not enough in node %lld %zd!=%zd\n",
                         (long long)node->block, ssize_t(expected), ssize_t(node->length));
            return -1;
        }
        if (readfile(node->block * blocksize, expected, ondisk.data()) != expected ||
            std::memcmp(ondisk.data(), node->buffer, size_t(expected)) != 0)
            return -1;
    }
    tree.clear();
    return errorstate;
}

int FileStore::changedbyother() {
    if (untitled())
        return 0;
    std::shared_lock guard(storelock);
    // The name, not the open handle: a save writes to whatever file the name
    // now holds, so a file replaced under the name must count as changed.
    FileInformation now;
    if (!platform::fileInformation(filename.c_str(), &now))
        return -1;
    if (now.lastwrite.tv_sec != fileinfo.lastwrite.tv_sec ||
        now.lastwrite.tv_nsec != fileinfo.lastwrite.tv_nsec)
        return 5;
    if (now.size != fileinfo.size)
        return 3;
    if (now.fileindex != fileinfo.fileindex || now.volumeserial != fileinfo.volumeserial)
        return 4;
    return 0;
}
