/*
 * Runs a program by fork and execvp, feeds and drains its pipes and collects its exit status. A
 * failed exec travels back as errno through a third, close-on-exec pipe, so reading that pipe
 * tells the parent whether the program started. After that the deadline is set, exchange moves
 * data until both pipes are closed, and reap waits for the exit within the same deadline. When
 * either runs out of time, the program is killed and reaped without a limit.
 */
#include "plugins/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/child_start.h"

namespace {

using Clock = std::chrono::steady_clock;

// A pipe whose ends close with the object.
struct Pipe {
    int fd[2] = {-1, -1};
    // dup2 clears the flag on its copy, so the program keeps its streams while exec closes the
    // original ends.
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void close(int end) {
        if (fd[end] >= 0)
            ::close(fd[end]);
        fd[end] = -1;
    }
    ~Pipe() {
        close(0);
        close(1);
    }
};

// In the child: only async-signal-safe calls (args is built before the fork).
[[noreturn]] void execChild(char* const args[], int in, int out, bool foreground, int errorpipe) {
    // A group of its own lets a timeout reach what the program started; a foreground program stays
    // in the caller's group, since a background group cannot read the terminal.
    if (!foreground)
        setpgid(0, 0);
    const int devnull = ::open("/dev/null", O_RDWR);
    if (in >= 0)
        dup2(in, 0);
    else if (!foreground && devnull >= 0)
        dup2(devnull, 0);
    if (out >= 0)
        dup2(out, 1);
    else if (!foreground && devnull >= 0)
        dup2(devnull, 1);
    if (!foreground && devnull >= 0)
        dup2(devnull, 2);
    // After the streams are in place: the pipes' ends above 2 are closed.
    prepareChildForExec();
    execvp(args[0], args);
    // Reached only when execvp fails; on success the pipe closes and the parent reads end of file.
    const int error = errno;
    if (write(errorpipe, &error, sizeof error) < 0) {
    }
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which exit would
    // run and flush again.
    _exit(127);
}

// Milliseconds left before deadline, -1 for no deadline.
int remaining(bool limited, Clock::time_point deadline) {
    if (!limited)
        return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Feeds input and collects output until both are done or time is up.
// False when the time ran out.
bool exchange(Pipe& in, Pipe& out, const ChildOptions& o, ChildResult& r, bool limited,
              Clock::time_point deadline) {
    size_t written = 0;
    // A blocking write of more than the pipe holds could stall here while the program stalls
    // writing output nobody reads.
    if (in.fd[1] >= 0)
        fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    while (in.fd[1] >= 0 || out.fd[0] >= 0) {
        // Closing is what shows the program end of input, at once when input is empty; this may
        // have been the last pipe, so the loop condition is checked again.
        if (in.fd[1] >= 0 && written == o.input.size()) {
            in.close(1);
            continue;
        }
        pollfd fds[2];
        int n = 0;
        if (in.fd[1] >= 0)
            fds[n++] = {in.fd[1], POLLOUT, 0};
        if (out.fd[0] >= 0)
            fds[n++] = {out.fd[0], POLLIN, 0};
        const int wait = remaining(limited, deadline);
        if (limited && wait == 0)
            return false;
        const int ready = poll(fds, static_cast<nfds_t>(n), wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return ready == 0 ? false : true;
        for (int i = 0; i < n; i++) {
            // Hang-up and error bits count as well: the read or write below turns them into end of
            // file or an errno.
            if (!fds[i].revents)
                continue;
            if (fds[i].fd == in.fd[1]) {
                const ssize_t w = write(in.fd[1], o.input.data() + written, o.input.size() - written);
                if (w > 0)
                    written += static_cast<size_t>(w);
                else if (errno != EAGAIN && errno != EINTR)
                    in.close(1);  // the program stopped reading: it sees what it took
            } else {
                char buf[65536];
                const ssize_t got = read(out.fd[0], buf, sizeof buf);
                if (got > 0) {
                    // Bytes over the limit are still read but dropped, or the program would block
                    // on a full pipe. With a limit of 10 and 8 kept, a read of 5 adds 2.
                    if (r.output.size() < o.maxoutput)
                        r.output.append(buf, std::min(static_cast<size_t>(got), o.maxoutput - r.output.size()));
                } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    out.close(0);
                }
            }
        }
    }
    return true;
}

// Waits for pid to exit until the deadline. False when it has not.
bool reap(pid_t pid, int& status, bool limited, Clock::time_point deadline) {
    for (;;) {
        const pid_t got = waitpid(pid, &status, limited ? WNOHANG : 0);
        if (got == pid)
            return true;
        if (got < 0 && errno != EINTR)
            return true;  // nothing to wait for
        if (limited) {
            if (remaining(limited, deadline) == 0)
                return false;
            poll(nullptr, 0, 5);
        }
    }
}

} // namespace

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& o) {
    ChildResult r;
    if (argv.empty()) {
        r.error = ENOENT;
        return r;
    }
    Pipe in, out, errors;
    if ((o.giveinput && !in.open()) || (o.captureoutput && !out.open()) || !errors.open()) {
        r.error = errno;
        return r;
    }
    // A program that stops reading its input must not end zub.
    IgnoredSignals quiet(o.foreground ? std::vector<int>{SIGPIPE, SIGINT, SIGQUIT, SIGTSTP}
                                      : std::vector<int>{SIGPIPE});
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        r.error = errno;
        return r;
    }
    if (pid == 0)
        execChild(args.data(), in.fd[0], out.fd[1], o.foreground, errors.fd[1]);
    if (!o.foreground)
        setpgid(pid, pid);  // also here, so the group exists before it could be killed
    // The parent must drop the child's ends first: with its own copy of a write end open, the
    // reads below would never see end of file.
    in.close(0);
    out.close(1);
    errors.close(1);
    int error = 0;
    const bool execfailed = read(errors.fd[0], &error, sizeof error) == sizeof error;
    const bool limited = o.timeoutms > 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(o.timeoutms);
    bool intime = execfailed || exchange(in, out, o, r, limited, deadline);
    int status = 0;
    // Also done after a failed exec, or the exited child would stay a zombie.
    intime = intime && reap(pid, status, limited, deadline);
    if (!intime) {
        kill(-pid, SIGKILL);
        // A foreground program was given no group of its own, so this call is the one that reaches
        // it.
        kill(pid, SIGKILL);
        reap(pid, status, false, deadline);
        r.outcome = ChildResult::timedout;
        return r;
    }
    if (execfailed) {
        r.error = error;
        return r;
    }
    if (WIFEXITED(status)) {
        r.outcome = ChildResult::exited;
        r.status = WEXITSTATUS(status);
    } else {
        r.outcome = ChildResult::signalled;
        r.status = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return r;
}

std::string childFailure(const ChildResult& r, const ChildOptions& o) {
    switch (r.outcome) {
    case ChildResult::exited:
        return "exited with " + std::to_string(r.status);
    case ChildResult::signalled:
        return "was ended by signal " + std::to_string(r.status);
    case ChildResult::timedout:
        // Rounded up: 2500 ms reads as 3 s, not 2.
        return "did not finish within " + std::to_string((o.timeoutms + 999) / 1000) + " s";
    case ChildResult::notstarted:
        break;
    }
    return std::string("could not be started: ") + std::strerror(r.error);
}
