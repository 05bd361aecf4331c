/*
 * Writes to standard output only when it is a terminal, continuing after short or interrupted
 * writes, so true means every byte was accepted.
 */
#include "plugins/terminal_output.h"

#include <unistd.h>

#include <cerrno>

bool sendToTerminal(const std::string& bytes) {
    if (!isatty(STDOUT_FILENO))
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}
