#include "terminal/stderr_capture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The real standard error while capturing, -1 when not.
int savedStderr = -1;
// The anonymous file that stands in for it.
int caught = -1;

void writeAll(int fd, const char* p, ssize_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, size_t(n));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        p += w;
        n -= w;
    }
}

// Copies what the anonymous file holds to fd.
void replay(int fd) {
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(caught, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        writeAll(fd, buffer, n);
        at += n;
    }
}

} // namespace

void captureStderr() {
    if (savedStderr >= 0)
        return;
    // An exit that skips ending the screen still gets what was caught out.
    static const bool releasedAtExit = std::atexit(releaseStderr) == 0;
    (void)releasedAtExit;
    caught = memfd_create("zub-stderr", MFD_CLOEXEC);
    if (caught < 0)
        return;
    savedStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (savedStderr < 0 || dup2(caught, STDERR_FILENO) < 0) {
        if (savedStderr >= 0)
            close(savedStderr);
        close(caught);
        savedStderr = caught = -1;
    }
}

void releaseStderr() {
    if (savedStderr < 0)
        return;
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    savedStderr = -1;
    replay(STDERR_FILENO);
    close(caught);
    caught = -1;
}
