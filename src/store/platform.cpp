// Linux realisation of the platform file and device operations.
#include "store/platform.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/hdreg.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

Handle openFile(const char* name, OpenMode mode, uint32_t permissions) {
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (mode) {
    case OpenMode::read: flags |= O_RDONLY; break;
    case OpenMode::readWrite: flags |= O_RDWR; break;
    case OpenMode::createNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    case OpenMode::createAlways: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    // Without O_CREAT or O_TRUNC a missing name fails and existing content stays as it is until
    // written over. O_NOFOLLOW looks at the last path component alone; links among the directories
    // before it are still followed.
    case OpenMode::overwrite: flags |= O_RDWR | O_NOFOLLOW; break;
    }
    int fd;
    do {
        // The mode matters only when the call creates the file: 0666 under a umask of 022 gives
        // 0644.
        fd = ::open(name, flags, mode_t(permissions & 07777));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return invalidHandle;
    // O_NONBLOCK only keeps the open itself from waiting for a fifo's peer;
    // reads and writes block as usual.
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0)
        fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

Handle createUnique(const std::string& directory, const char* prefix, uint32_t permissions,
                    std::string* name) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // As mkstemp: random names until one is free; O_EXCL makes taking it safe.
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[8];
        // An interrupted call uses up one of the hundred attempts, so the loop stays bounded.
        if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) {
            if (errno == EINTR)
                continue;
            return invalidHandle;
        }
        std::string candidate = directory + "/" + prefix;
        // The array holds 62 letters and a terminating zero, hence the minus one. A byte of 200
        // gives 200 % 62 = 14, the letter o. The first eight letters come up slightly more often,
        // which does not matter because O_EXCL, not the randomness, decides whether a name is
        // free.
        for (unsigned char r : random)
            candidate += letters[r % (sizeof letters - 1)];
        Handle h = openFile(candidate.c_str(), OpenMode::createNew, permissions);
        if (h != invalidHandle) {
            *name = candidate;
            return h;
        }
        // Only a taken name is worth another try; a missing directory or a refused permission
        // would fail for the next name too.
        if (errno != EEXIST)
            return invalidHandle;
    }
    // Set again because the last attempt may have ended in an interrupted getrandom, and lastError
    // should tell of taken names.
    errno = EEXIST;
    return invalidHandle;
}

bool closeFile(Handle h) {
    // Linux releases the descriptor even when close reports EINTR: no retry.
    return ::close(h) == 0;
}

// pread takes its offset as an argument and leaves the handle's position alone, so several threads
// can read through one handle at once.
int64_t readAt(Handle h, int64_t offset, int64_t count, void* buffer) {
    auto* dst = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        ssize_t got = ::pread(h, dst + done, size_t(count - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // An error after some bytes were read is reported as a short count, so a caller that
            // needs the whole range must compare the result with count and not just test for -1.
            return done > 0 ? done : -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

namespace {

// Repeats write(done, rest) until count bytes are written, a call fails or
// writes nothing; a call interrupted by a signal is made again.
template <typename Write>
int64_t writeAll(int64_t count, Write write) {
    int64_t done = 0;
    while (done < count) {
        ssize_t put = write(done, size_t(count - done));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes ends the loop too; repeating it could go on forever.
        if (put <= 0)
            break;
        done += put;
    }
    return done;
}

} // namespace

int64_t writeAt(Handle h, int64_t offset, int64_t count, const void* buffer) {
    auto* src = static_cast<const char*>(buffer);
    // Both the source and the file offset advance by done: if the first call writes 6 of 10 bytes,
    // the second writes 4 at offset + 6.
    return writeAll(count, [&](int64_t done, size_t rest) {
        return ::pwrite(h, src + done, rest, off_t(offset + done));
    });
}

int64_t writeSequential(Handle h, int64_t count, const void* buffer) {
    auto* src = static_cast<const char*>(buffer);
    // The kernel advances the handle's position itself, so only the source pointer moves on by
    // done.
    return writeAll(count, [&](int64_t done, size_t rest) { return ::write(h, src + done, rest); });
}

int64_t setPosition(Handle h, int64_t offset) {
    return ::lseek(h, off_t(offset), SEEK_SET);
}

bool flushFile(Handle h) {
    if (::fsync(h) == 0)
        return true;
    // Fifos, terminals and some special files cannot be synced: nothing to push.
    return errno == EINVAL || errno == EROFS;
}

bool setEndOfFile(Handle h, int64_t size) {
    int r;
    do {
        r = ::ftruncate(h, off_t(size));
    } while (r < 0 && errno == EINTR);
    return r == 0;
}

bool setPermissions(Handle h, uint32_t permissions) {
    return ::fchmod(h, mode_t(permissions & 07777)) == 0;
}

// Changing the owner can clear the set-user-ID and set-group-ID bits, so a caller that wants to
// keep them calls setPermissions afterwards.
bool setOwner(Handle h, uint32_t owner, uint32_t group) {
    return ::fchown(h, uid_t(owner), gid_t(group)) == 0;
}

bool renameFile(const char* from, const char* to, bool replace) {
    if (replace)
        return ::rename(from, to) == 0;
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    // Errors such as EEXIST end here; only a kernel or file system that does not know the flag
    // goes on to the fallbacks.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: a hard link also fails when
    // the name exists.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return true;
    }
    // Nor hard links: only a plain rename is left, the name having been
    // absent when the caller looked.
    if (errno == EPERM || errno == EOPNOTSUPP)
        return ::rename(from, to) == 0;
    return false;
}

bool removeFile(const char* name) { return ::unlink(name) == 0; }

static bool fromStat(int r, const struct stat& st, FileInformation* info) {
    // The result is tested before st is read, since a failed call leaves st unfilled. The reset
    // record has numberoflinks 0, the mark of no identity.
    if (r != 0) {
        *info = FileInformation{};
        return false;
    }
    info->directory = S_ISDIR(st.st_mode);
    info->device = S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode);
    info->regular = S_ISREG(st.st_mode);
    info->symboliclink = S_ISLNK(st.st_mode);
    info->permissions = uint32_t(st.st_mode & 07777);
    info->owner = uint32_t(st.st_uid);
    info->group = uint32_t(st.st_gid);
    info->lastwrite = st.st_mtim;
    info->volumeserial = st.st_dev;
    info->fileindex = st.st_ino;
    // Linux reports 0 here for a block device; its length comes from deviceLength or fileSize.
    info->size = st.st_size;
    info->numberoflinks = st.st_nlink;
    info->devicemajor = info->device ? major(st.st_rdev) : 0;
    info->deviceminor = info->device ? minor(st.st_rdev) : 0;
    return true;
}

bool fileInformation(Handle h, FileInformation* info) {
    struct stat st;
    int r = ::fstat(h, &st);
    return fromStat(r, st, info);
}

bool fileInformation(const char* name, FileInformation* info) {
    struct stat st;
    int r = ::stat(name, &st);
    return fromStat(r, st, info);
}

bool linkInformation(const char* name, FileInformation* info) {
    struct stat st;
    int r = ::lstat(name, &st);
    return fromStat(r, st, info);
}

// Two records that could not be taken are both all zero and compare equal, so numberoflinks has to
// be checked before this answer means anything.
bool sameFile(const FileInformation& a, const FileInformation& b) {
    return a.volumeserial == b.volumeserial && a.fileindex == b.fileindex;
}

// Leaves the position at the start, so a writeSequential after it begins at byte 0.
int64_t fileSize(Handle h) {
    off_t end = ::lseek(h, 0, SEEK_END);
    ::lseek(h, 0, SEEK_SET);
    return end;
}

int64_t nextData(Handle h, int64_t offset) {
    const off_t at = ::lseek(h, offset, SEEK_DATA);
    if (at >= 0)
        return at;
    // ENXIO also comes back for an offset at or beyond the end of the file. Any other error says
    // nothing about holes, so the caller must treat the bytes as data.
    return errno == ENXIO ? noData : unknownData;
}

bool allowExtendedIo(Handle) { return false; }

bool driveGeometry(Handle h, DriveGeometry* geometry) {
    hd_geometry geo{};
    int sector = 0;
    // Both queries must succeed before *geometry is touched. The kernel's cylinder field is 16
    // bits wide, so the product of these numbers can fall short of a large disk's size.
    if (::ioctl(h, HDIO_GETGEO, &geo) != 0 || !deviceSectorSize(h, &sector))
        return false;
    geometry->cylinders = geo.cylinders;
    geometry->trackspercylinder = geo.heads;
    geometry->sectorspertrack = geo.sectors;
    geometry->bytespersector = sector;
    return true;
}

bool deviceLength(Handle h, int64_t* length) {
    uint64_t bytes = 0;
    // A length above INT64_MAX would turn negative in the signed conversion, so it counts as a
    // failure.
    if (::ioctl(h, BLKGETSIZE64, &bytes) != 0 || bytes > uint64_t(INT64_MAX))
        return false;
    *length = int64_t(bytes);
    return true;
}

bool deviceSectorSize(Handle h, int* sectorsize) {
    int bytes = 0;
    if (::ioctl(h, BLKSSZGET, &bytes) != 0 || bytes < 1)
        return false;
    *sectorsize = bytes;
    return true;
}

bool deviceReadOnly(Handle h) {
    int readonly = 0;
    return ::ioctl(h, BLKROGET, &readonly) == 0 && readonly != 0;
}

int writeRefusal(const char* name) {
    // AT_EACCESS checks with the effective user and group, as open does; the default would use the
    // real ones.
    return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int64_t freePhysicalMemory() {
    FILE* f = std::fopen("/proc/meminfo", "re");
    if (!f)
        return -1;
    char line[256];
    int64_t result = -1;
    while (std::fgets(line, sizeof line, f)) {
        long long kib;
        // Other lines fail to match the literal text and give 0. The value is in units of 1024
        // bytes: 2048 kB becomes 2097152.
        if (std::sscanf(line, "MemAvailable: %lld kB", &kib) == 1) {
            result = int64_t(kib) * 1024;
            break;
        }
    }
    std::fclose(f);
    return result;
}

// Any later system call may overwrite errno, so read this before closing a handle or cleaning up.
int lastError() { return errno; }

std::string errorText(int code) {
    char buf[256];
    // The GNU strerror_r returns the text, which may or may not be buf.
    const char* text = strerror_r(code, buf, sizeof buf);
    std::string out;
    // Dropped line breaks do not count towards the 200 characters.
    for (const char* p = text; *p && out.size() < 200; ++p)
        if (*p != '\n' && *p != '\r')
            out += *p;
    return out;
}

} // namespace platform
