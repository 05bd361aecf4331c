// Helpers shared by the store tests: settings restored after each test, a
// count of open descriptors, and a sparse file maker.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "core/settings.h"
#include "harness/temp_dir.h"

// Sets the store's command-line settings for one test and restores them.
class StoreSettings {
  public:
    explicit StoreSettings(int block = 2048, int64_t forced = 0, bool testsize = false)
        : oldblock(settings.diskBlockSize), oldgiven(settings.diskBlockSizeGiven), oldforced(settings.forcedFileSize),
          oldtest(settings.alwaysTestSize) {
        settings.diskBlockSize = block;
        settings.diskBlockSizeGiven = block;
        settings.forcedFileSize = forced;
        settings.alwaysTestSize = testsize;
    }
    ~StoreSettings() {
        settings.diskBlockSize = oldblock;
        settings.diskBlockSizeGiven = oldgiven;
        settings.forcedFileSize = oldforced;
        settings.alwaysTestSize = oldtest;
    }
    StoreSettings(const StoreSettings&) = delete;
    StoreSettings& operator=(const StoreSettings&) = delete;

  private:
    int oldblock, oldgiven;
    int64_t oldforced;
    bool oldtest;
};

// Number of descriptors this process has open.
inline int openDescriptors() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

// A sparse file of size bytes (holes read as zeros).
inline std::string sparseFile(const TempDir& dir, const std::string& name, int64_t size) {
    std::string path = dir.file(name);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (ftruncate(fd, off_t(size)) != 0) {
        }
        close(fd);
    }
    return path;
}

// Bytes [offset, offset + count) of a file read with pread.
inline Bytes readRange(const std::string& path, int64_t offset, int64_t count) {
    Bytes out(static_cast<size_t>(count));
    int fd = open(path.c_str(), O_RDONLY);
    ssize_t got = fd >= 0 ? pread(fd, out.data(), out.size(), off_t(offset)) : -1;
    if (fd >= 0)
        close(fd);
    out.resize(got > 0 ? size_t(got) : 0);
    return out;
}
