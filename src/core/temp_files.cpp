/*
 * Tries candidate places in turn, for temporary files and for the zero file. makeTempName and
 * chooseZeroFile both walk the slots through tempDirPath and pass over those that yield 0. For the
 * zero file, ensureZeroFile judges each candidate: an existing file must pass openTrusted and
 * checkZeroFile, a missing one goes to createZeroFile. The choice stays in chosenZeroFile, which
 * zeroFilePath fills on first use; a uniquely named file is also noted in privateZeroFile for
 * removal at exit.
 */
#include "core/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/paths.h"
#include "core/trusted_file.h"

namespace {

const char zeroFileName[] = ".neededbyzub";
std::string chosenZeroFile;
std::string privateZeroFile; // a unique zero file made by this process

std::string envSlot(const char* name) {
    const char* v = getenv(name);
    return v ? v : "";
}

void removePrivateZeroFile() {
    if (!privateZeroFile.empty()) {
        unlink(privateZeroFile.c_str());
        privateZeroFile.clear();
    }
}

// Checks the content of an existing zero file opened as fd: one byte, NUL.
bool checkZeroFile(int fd, const std::string& path) {
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size != 1) {
        fprintf(stderr, "%s: wrong size. Remove %s and try again\n", path.c_str(), path.c_str());
        return false;
    }
    char byte = 1;
    if (pread(fd, &byte, 1, 0) != 1) {
        fprintf(stderr, "Error reading from %s\n", path.c_str());
        return false;
    }
    if (byte != 0) {
        fprintf(stderr, "%s has wrong content. Remove %s and try again\n", path.c_str(), path.c_str());
        return false;
    }
    return true;
}

// Writes the single NUL byte into a freshly created file and makes it read-only.
bool fillZeroFile(int fd) {
    const char nul = 0;
    // fchmod is not subject to the umask: under umask 077 the open in createZeroFile leaves mode
    // 0400, and this makes it 0444. The descriptor keeps its write access whatever the mode.
    return write(fd, &nul, 1) == 1 && fchmod(fd, 0444) == 0;
}

// Makes the zero file at path, which must not exist yet: never through a
// link or over a file planted meanwhile.
bool createZeroFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0444);
    if (fd < 0)
        return false;
    const bool made = fillZeroFile(fd) && checkTrusted(fd) == Refusal::none;
    close(fd);
    // A half-made file left here would be found as an existing one by the next call and refused
    // for its size.
    if (!made)
        unlink(path.c_str());
    return made;
}

bool tryUniqueZeroFile() {
    char name[4096];
    int fd = -1;
    if (makeTempName(name, sizeof name, "benewXXXXXX", &fd) < 0)
        return false;
    bool ok = fillZeroFile(fd);
    close(fd);
    // ensureZeroFile opens the file again by name, so it passes the same checks as any other
    // candidate.
    if (!ok || !ensureZeroFile(name)) {
        unlink(name);
        return false;
    }
    privateZeroFile = name;
    chosenZeroFile = name;
    // One registration is enough, since the handler reads privateZeroFile when it runs. It is
    // registered after that string was constructed, so it runs before the string is destroyed.
    static bool registered = false;
    if (!registered) {
        registered = atexit(removePrivateZeroFile) == 0;
    }
    return true;
}

} // namespace

std::string tempDirOfSlot(int slot) {
    switch (slot) {
    case 0: return envSlot("TMPDIR");
    case 1: return envSlot("TMP");
    case 2: return envSlot("TEMP");
    case 6: return "/tmp";
    case 7: return envSlot("HOME");
    case 8: return "/tmp";
    default: return "";
    }
}

int tempDirPath(char* buf, int size, int slot, const char* name) {
    std::string dir = tempDirOfSlot(slot);
    if (dir.empty())
        return 0;
    int n = snprintf(buf, size, "%s/%s", dir.c_str(), name);
    // snprintf returns the length the whole path needs, so n >= size means it was cut short.
    if (n < 0 || n >= size)
        return 0;
    // For "/tmp" this is 5, the offset in buf at which name begins.
    return static_cast<int>(dir.size()) + 1;
}

int makeTempName(char* buf, int size, const char* pattern, int* fd) {
    // mkstemp replaces the X's in buf itself, which is why buf is written afresh from pattern
    // before each attempt.
    auto attempt = [&](int dirLength) {
        int f = mkstemp(buf);
        if (f < 0)
            return -1;
        if (fd)
            *fd = f;
        else
            close(f);
        return dirLength;
    };
    for (int slot = 0; slot < tempDirSlotCount; slot++) {
        int dirLength = tempDirPath(buf, size, slot, pattern);
        if (dirLength > 0) {
            int r = attempt(dirLength);
            if (r > 0)
                return r;
        }
    }
    if (snprintf(buf, size, "%s", pattern) < size)
        return attempt(1);
    return -1;
}

bool canCreate(const char* path) {
    // O_EXCL ensures that the unlink below removes only a file made here. The byte is written
    // because a full file system may still allow an empty file to be created.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    bool written = write(fd, "", 1) == 1;
    close(fd);
    unlink(path);
    return written;
}

bool ensureZeroFile(const std::string& path) {
    Refusal refusal;
    const int fd = openTrusted(path.c_str(), true, refusal);
    if (fd >= 0) {
        bool ok = checkZeroFile(fd, path);
        if (close(fd) != 0) {
            fprintf(stderr, "Error closing %s\n", path.c_str());
            ok = false;
        }
        return ok;
    }
    // openTrusted keeps errno across its close, so it can be tested here. Only a missing file is
    // created; a symbolic link fails with ELOOP and is refused without a message.
    if (refusal == Refusal::openFailed)
        return errno == ENOENT && createZeroFile(path);
    // openFailed has returned above, so refusalText does not use its error argument here.
    fprintf(stderr, "%s is not used: %s\n", path.c_str(), refusalText(refusal, 0));
    return false;
}

void chooseZeroFile() {
    const std::string installed = dataDirectory() + "/" + zeroFileName;
    if (ensureZeroFile(installed)) {
        chosenZeroFile = installed;
        return;
    }
    char path[4096];
    for (int slot = 0; slot < tempDirSlotCount; slot++) {
        if (tempDirPath(path, sizeof path, slot, zeroFileName) > 0 && ensureZeroFile(path)) {
            chosenZeroFile = path;
            return;
        }
    }
    if (!tryUniqueZeroFile())
        chosenZeroFile = installed;
}

const std::string& zeroFilePath() {
    if (chosenZeroFile.empty())
        chooseZeroFile();
    return chosenZeroFile;
}
