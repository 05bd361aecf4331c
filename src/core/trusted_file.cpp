/*
 * Opens a file and judges it through its descriptor. openTrusted hands the descriptor to
 * checkTrusted, which asks fstat and not the path, so the file judged is the one that will be read
 * even if the name is replaced meanwhile. refusalText words the outcome for messages.
 */
#include "core/trusted_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char* refusalText(Refusal refusal, int error) {
    switch (refusal) {
    case Refusal::none: return "";
    case Refusal::openFailed: return std::strerror(error);
    case Refusal::notRegular: return "not a regular file";
    case Refusal::otherOwner: return "owned by another user";
    case Refusal::writableByOthers: return "writable by others";
    }
    return "";
}

Refusal checkTrusted(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0)
        return Refusal::openFailed;
    if (!S_ISREG(st.st_mode))
        return Refusal::notRegular;
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return Refusal::otherOwner;
    if (st.st_mode & S_IWOTH)
        return Refusal::writableByOthers;
    return Refusal::none;
}

int openTrusted(const char* path, bool noFollow, Refusal& refusal) {
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (noFollow)
        flags |= O_NOFOLLOW;
    int fd;
    // A signal can interrupt the open before it completes; that is no refusal, so it is tried
    // again.
    do
        fd = open(path, flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        refusal = Refusal::openFailed;
        return -1;
    }
    refusal = checkTrusted(fd);
    if (refusal != Refusal::none) {
        // close may change errno, which the caller reads when fstat failed.
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    // O_NONBLOCK only kept the open from waiting: reads wait as usual.
    const int fl = fcntl(fd, F_GETFL);
    if (fl >= 0)
        fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}
