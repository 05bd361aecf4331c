/*
 * Runs a program on a pseudo-terminal and drives a libvterm emulator with what it prints, so tests
 * can type to it and examine the resulting screen. Output passes from the master through pump and
 * feed into raw and the emulator; keys and the emulator's own answers to queries gather in
 * pendingInput, which flushInput writes back to the master. Nothing runs in the background: the
 * screen, flags and exit status change only while a method reads or waits, so reading methods show
 * the state as of the last pump. The constructor sets up the emulator before it forks, and the
 * child stays uncollected until a timed-out waitExit or the destructor reaps it.
 */
#include "harness/pty_session.h"

#include "harness/utf8.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

using Clock = std::chrono::steady_clock;

Millis defaultTimeout() {
    // Computed once, on the first call, so changing the variable later in the same process has no
    // effect.
    static const Millis timeout = [] {
        double scale = 1;
        if (const char* s = getenv("ZUB_TEST_TIMEOUT_SCALE"))
            scale = std::max(1.0, atof(s));
        // A scale of 2.5 gives 25000 ms. Text that is not a number reads as 0, and everything
        // below 1 is raised to 1, so the variable can lengthen the waits but not shorten them.
        return Millis(long(10000 * scale));
    }();
    return timeout;
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
    switch (status.kind) {
    case ExitStatus::Running: return out << "still running";
    case ExitStatus::Exited: return out << "exited with code " << status.code;
    case ExitStatus::Signalled:
        return out << "killed by signal " << status.signal << " (" << strsignal(status.signal) << ")";
    case ExitStatus::TimedOut: return out << "did not end in time (killed)";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const CursorPos& pos) {
    return out << "(row " << pos.row << ", col " << pos.col << ")";
}

// The emulator's callbacks, given the session as user data.
struct PtyCallbacks {
    // Called by libvterm both when it encodes a key and when it answers a query inside
    // vterm_input_write. It only queues the bytes; send or feed flushes them once the emulator
    // call has returned.
    static void output(const char* bytes, size_t len, void* user) {
        static_cast<PtySession*>(user)->pendingInput.append(bytes, len);
    }
    // Mirrors the emulator's properties into the session's flags, because the accessors and
    // terminalRestored read those fields and do not ask the emulator.
    static int termProp(VTermProp prop, VTermValue* val, void* user) {
        auto* s = static_cast<PtySession*>(user);
        switch (prop) {
        case VTERM_PROP_CURSORVISIBLE: s->cursorShown = val->boolean; break;
        case VTERM_PROP_ALTSCREEN: s->altScreenOn = val->boolean; break;
        case VTERM_PROP_TITLE: s->windowTitle = val->string ? val->string : ""; break;
        default: break;
        }
        return 1;
    }
    static int bell(void* user) {
        static_cast<PtySession*>(user)->bellCount++;
        return 1;
    }
};

namespace {

// The only variables copied from the test's environment; one that is unset there stays unset in
// the child.
const char* const inheritedVariables[] = {
    "PATH", "TMPDIR", "USER", "LOGNAME", "HOME",
    "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH",
};

// Builds the environment in layers, each overriding the one before: inherited variables, fixed
// values, removals, then the caller's own. The map keeps one entry per name, so the child does not
// get duplicates.
std::vector<std::string> childEnvironment(const PtyOptions& options) {
    std::map<std::string, std::string> env;
    for (const char* name : inheritedVariables)
        if (const char* v = getenv(name))
            env[name] = v;
    env["TERM"] = "xterm-256color";
    env["LANG"] = "C.UTF-8";
    if (!options.cwd.empty())
        env["HOME"] = options.cwd;
    // Removal comes after the defaults, so even TERM or the HOME taken from cwd can be removed,
    // and before options.env, so a name in both lists ends up set.
    for (const auto& name : options.unsetEnv)
        env.erase(name);
    for (const auto& [name, value] : options.env)
        env[name] = value;
    std::vector<std::string> list;
    for (const auto& [name, value] : env)
        list.push_back(name + "=" + value);
    return list;
}

// The program's path as execve needs it: a name without '/' is looked up
// in the child's PATH; empty when not found (execve then reports ENOENT).
std::string programPath(const std::string& name, const std::vector<std::string>& env) {
    if (name.find('/') != std::string::npos)
        return name;
    // Used when the child's environment has no PATH, for example after unsetEnv removed it.
    std::string path = "/usr/bin:/bin";
    for (const auto& e : env)
        if (e.rfind("PATH=", 0) == 0)
            path = e.substr(5);
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty element in PATH means the current directory: "/bin::/opt" tries /bin, then ".",
        // then /opt.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return name;
}

// The result points into the given strings, so they must outlive it and stay unmodified until
// execve. The closing null pointer is what execve takes as the end of the list.
std::vector<char*> cStrings(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (auto& s : strings)
        list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

// Child side, after fork: only async-signal-safe calls until execve.
[[noreturn]] void runChild(int slaveFd, int masterFd, const char* cwd, const char* path,
                           char* const* argv, char* const* envp) {
    close(masterFd);
    // login_tty starts a new session with the slave as its controlling terminal and as descriptors
    // 0, 1 and 2. This makes the child's pid its process group id, which every kill(-child, ...)
    // relies on. On failure there may be no terminal to report to, so only the exit code tells.
    if (login_tty(slaveFd) != 0)
        _exit(126);
    // The test process may ignore or block signals (SIGPIPE, SIGCHLD...);
    // the program must start with the defaults like from a shell.
    for (int sig = 1; sig < NSIG; sig++)
        if (sig != SIGKILL && sig != SIGSTOP)
            signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Only the terminal stays open.
    syscall(SYS_close_range, 3U, ~0U, 0U);
    // An empty cwd leaves the child in the test's own directory. The messages go to descriptor 2,
    // which is the terminal by now, so they turn up on the emulated screen and in a failed wait's
    // message.
    if (*cwd && chdir(cwd) != 0) {
        const char* err = strerror(errno);
        (void)!write(2, "cannot enter the working directory: ", 36);
        (void)!write(2, err, strlen(err));
        _exit(127);
    }
    // execve returns only when it failed, so the lines after it are the error path.
    execve(path, argv, envp);
    const char* err = strerror(errno);
    (void)!write(2, "cannot run ", 11);
    (void)!write(2, path, strlen(path));
    (void)!write(2, ": ", 2);
    (void)!write(2, err, strlen(err));
    (void)!write(2, "\r\n", 2);
    // _exit, not exit: the child is a copy of the test process and must not run its exit handlers
    // or flush its buffered output a second time.
    _exit(127);
}

}  // namespace

// nrows and ncols are taken from the options first, since both the emulator and the pty are
// created with that size.
PtySession::PtySession(std::vector<std::string> argv, PtyOptions options)
    : nrows(options.rows), ncols(options.cols), escapePause(options.escapePause) {
    if (argv.empty())
        throw std::invalid_argument("PtySession needs a program");
    setUpEmulator();
    start(argv, options);
}

void PtySession::setUpEmulator() {
    vt = vterm_new(nrows, ncols);
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(vt, &PtyCallbacks::output, this);
    screen = vterm_obtain_screen(vt);
    // Static because libvterm keeps the pointer and does not copy the table. It holds no session
    // data, so all sessions share it; the user pointer given along with it tells them apart.
    static VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks cb{};
        cb.settermprop = &PtyCallbacks::termProp;
        cb.bell = &PtyCallbacks::bell;
        return cb;
    }();
    vterm_screen_set_callbacks(screen, &callbacks, this);
    // Without this libvterm ignores a program's switch to the alternate screen.
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
}

void PtySession::start(const std::vector<std::string>& argv, const PtyOptions& options) {
    // The size is set when the pty is created, so the program finds the right one at its very
    // first query.
    winsize size{};
    size.ws_row = (unsigned short)nrows;
    size.ws_col = (unsigned short)ncols;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error(std::string("openpty failed: ") + strerror(errno));
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    // pump reads the master until nothing is left; only a non-blocking descriptor then returns
    // EAGAIN instead of hanging the test.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Taken before the fork, so these are the modes the program starts with; terminalRestored
    // compares against them.
    tcgetattr(slave, &initialModes);

    // Everything the child needs is built before fork.
    std::vector<std::string> env = childEnvironment(options);
    std::string path = programPath(argv[0], env);
    // A copy, because execve wants pointers to non-const characters and argv is const here.
    std::vector<std::string> args = argv;
    std::vector<char*> cargs = cStrings(args);
    std::vector<char*> cenv = cStrings(env);

    child = fork();
    if (child < 0)
        throw std::runtime_error(std::string("fork failed: ") + strerror(errno));
    if (child == 0)
        runChild(slave, master, options.cwd.c_str(), path.c_str(), cargs.data(), cenv.data());
    // The slave stays open in this process as well: waitInputConsumed and terminalRestored query
    // it, even after the child has gone. If the kernel has no pidfd_open, pidfd becomes -1 and
    // pump falls back to short polls.
    pidfd = int(syscall(SYS_pidfd_open, child, 0));
}

PtySession::~PtySession() {
    // Once waitExit has reaped the child its pid may belong to another process, so it must not be
    // signalled again.
    if (child > 0 && !reaped) {
        // The child made its own session, so its pid is its process group;
        // grandchildren in that group go with it.
        kill(-child, SIGKILL);
        // Also by pid, for a child that has not yet reached login_tty and so has no group of its
        // own.
        kill(child, SIGKILL);
        int ignored;
        while (waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
        }
    }
    for (int fd : {master, slave, pidfd})
        if (fd >= 0)
            close(fd);
    vterm_free(vt);
}

// --- output ---

void PtySession::feed(const char* bytes, size_t n) {
    // raw keeps the bytes exactly as read, for output() and lastPrivateMode; only the emulator
    // gets the converted text.
    raw.append(bytes, n);
    const std::string shown = repeats.feed(std::string_view(bytes, n));
    vterm_input_write(vt, shown.data(), shown.size());
    // Answers to the program's queries go back at once.
    if (!pendingInput.empty())
        flushInput();
}

// Returns as soon as one round of reading brought something, so callers can test their condition
// again. With a timeout of 0 it reads what is there and does not sleep. False means the deadline
// passed or the child has ended with nothing read in this call.
bool PtySession::pump(Millis timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    bool gotSome = false;
    for (;;) {
        char buf[65536];
        // Drains the master completely before anything else is looked at, so a burst larger than
        // the buffer is handled in one call.
        while (master >= 0) {
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                feed(buf, size_t(n));
                gotSome = true;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || (n < 0 && errno != EAGAIN)) {
                // EIO once the terminal has been hung up.
                close(master);
                // From here on the session behaves as after hangUp: reads and writes are skipped,
                // but the child's end is still watched.
                master = -1;
            }
            break;
        }
        // The child's end has to be asked for: this process holds the slave open too, so the
        // master does not report an end of file when the program exits.
        noteExit();
        if (gotSome || status.kind != ExitStatus::Running)
            return gotSome;
        Millis left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        // Either descriptor may be missing; with both gone poll has an empty list and merely
        // sleeps for the given time.
        pollfd fds[2];
        int n = 0;
        if (master >= 0)
            fds[n++] = {master, POLLIN, 0};
        if (pidfd >= 0)
            fds[n++] = {pidfd, POLLIN, 0};
        // Without a pidfd the child's end is only noticed by polling.
        int wait = pidfd >= 0 ? int(left.count()) : int(std::min<long>(left.count(), 20));
        ::poll(fds, nfds_t(n), wait);
    }
}

void PtySession::poll() {
    while (pump(Millis(0))) {
    }
}

// Records the child's end without collecting it: the zombie keeps the
// process group id reserved until the destructor, so killing the group
// there can never hit an unrelated process.
void PtySession::noteExit() {
    if (status.kind != ExitStatus::Running || child <= 0)
        return;
    // Zeroed first, because waitid with WNOHANG also succeeds while the child is still running and
    // then leaves si_pid at 0.
    siginfo_t info{};
    if (waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
        return;
    if (info.si_code == CLD_EXITED) {
        status.kind = ExitStatus::Exited;
        status.code = info.si_status;
    } else {
        status.kind = ExitStatus::Signalled;
        status.signal = info.si_status;
    }
}

// --- input ---

void PtySession::flushInput() {
    // One deadline for the whole flush; partial writes do not extend it.
    Clock::time_point deadline = Clock::now() + defaultTimeout();
    while (!pendingInput.empty() && master >= 0) {
        ssize_t n = write(master, pendingInput.data(), pendingInput.size());
        if (n > 0) {
            // A write may take only part of the queue, so just the accepted bytes are removed and
            // the rest is tried again.
            pendingInput.erase(0, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // An error other than a full buffer will not pass by waiting, so the remaining input is
        // given up.
        if (n < 0 && errno != EAGAIN)
            break;
        if (Clock::now() > deadline) {
            ADD_FAILURE() << "the program did not read its input: " << pendingInput.size()
                          << " bytes could not be typed";
            break;
        }
        // The terminal's input buffer is full: read output meanwhile, since
        // the program may be blocked writing to us.
        pollfd fds[1] = {{master, POLLOUT | POLLIN, 0}};
        ::poll(fds, 1, 20);
        if (fds[0].revents & POLLIN) {
            char buf[65536];
            ssize_t got = read(master, buf, sizeof buf);
            if (got > 0) {
                raw.append(buf, size_t(got));
                vterm_input_write(vt, buf, size_t(got));
            }
        }
    }
    // Input that could not be written is dropped, so it cannot be sent ahead of a later key. It
    // also keeps send's test for a lone Escape valid, which needs the queue to start out empty.
    pendingInput.clear();
}

// Asks the slave how many typed bytes are still unread. After hangUp there is no slave to ask, and
// the answer is true at once.
bool PtySession::waitInputConsumed(Millis timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        int unread = 0;
        if (slave < 0 || ioctl(slave, FIONREAD, &unread) != 0 || unread == 0)
            return true;
        if (Clock::now() > deadline || status.kind != ExitStatus::Running)
            return false;
        // Pumping instead of sleeping keeps the program from blocking on its output before it gets
        // to read its input.
        pump(Millis(5));
    }
}

// Runs before every stroke but delays only the one that follows a lone Escape.
void PtySession::paceAfterEscape() {
    if (!lastSentLoneEscape || escapePause.count() == 0)
        return;
    lastSentLoneEscape = false;
    int unread = 0;
    // Sampled before waiting: if the Escape has been read already, the moment of reading is
    // unknown and the pause counts from the sending. With a 300 ms pause and an Escape sent 100 ms
    // ago, 200 ms remain. If it is still unread, the full 300 ms start once waitInputConsumed
    // returns.
    bool readAlready = slave >= 0 && ioctl(slave, FIONREAD, &unread) == 0 && unread == 0;
    waitInputConsumed();
    // Count the pause from the moment the program read the Escape.
    Clock::time_point from = readAlready ? escapeSentAt : Clock::now();
    // Loops because pump returns early whenever output arrives; the screen thus keeps up during
    // the pause.
    while (Clock::now() < from + escapePause)
        pump(std::chrono::duration_cast<Millis>(from + escapePause - Clock::now()));
}

// Both kinds of stroke end up in pendingInput: fixed bytes directly, a key by way of the
// emulator's output callback. The emulator does the encoding because it knows which modes the
// program has switched on, such as application cursor keys.
void PtySession::send(const KeyStroke& stroke) {
    paceAfterEscape();
    if (stroke.key == VTERM_KEY_NONE)
        pendingInput += stroke.bytes;
    else
        vterm_keyboard_key(vt, stroke.key, stroke.mod);
    // Must be tested before flushInput empties the queue. It looks at the bytes, so an Escape
    // given through type counts as well as one from press.
    lastSentLoneEscape = pendingInput == "\x1b";
    escapeSentAt = Clock::now();
    flushInput();
}

void PtySession::type(std::string_view text) { send(KeyStroke{std::string(text)}); }

void PtySession::press(std::string_view keyName) {
    if (auto stroke = parseKeyName(keyName))
        send(*stroke);
    else
        ADD_FAILURE() << "unknown key name <" << keyName << ">";
}

::testing::AssertionResult PtySession::keys(std::string_view script, Millis timeout) {
    // The actions that were parsed are carried out before a script error is reported further down.
    KeyScript parsed = parseKeys(script);
    for (const KeyAction& action : parsed.actions) {
        switch (action.kind) {
        case KeyAction::Send: send(action.stroke); break;
        case KeyAction::Wait:
            if (auto seen = waitForChecks({action.check}, timeout); !seen)
                return seen;
            break;
        case KeyAction::Bells:
            // bellCount is never reset, so the count means bells since the session started: if one
            // has rung before, waiting for 2 needs only one more.
            if (!waitUntil([&] { return bellCount >= action.count; }, "bells", timeout))
                return ::testing::AssertionFailure() << action.count << " bells not rung within " << timeout.count()
                                                     << " ms (" << bellCount << " so far); " << describe();
            break;
        // A plain sleep: output written meanwhile is read only by the next action or call that
        // pumps.
        case KeyAction::Pause: std::this_thread::sleep_for(Millis(action.ms)); break;
        case KeyAction::Resize: resize(action.rows, action.cols); break;
        }
    }
    if (!parsed.error.empty())
        return ::testing::AssertionFailure() << "key script: " << parsed.error;
    return ::testing::AssertionSuccess();
}

// --- waiting ---

std::string PtySession::describe() const {
    std::ostringstream out;
    out << "program " << status << "; screen:\n" << pasteablePicture(screenText()) << "\n";
    return out.str();
}

::testing::AssertionResult PtySession::waitForOutput(std::string_view text, Millis timeout) {
    // Searches the raw bytes, so text with an escape sequence in its middle is not found.
    return waitUntil([&] { return output().find(text) != std::string::npos; },
                     "output of " + std::string(text), timeout);
}

::testing::AssertionResult PtySession::waitUntil(const std::function<bool()>& condition,
                                                 std::string_view what, Millis timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (condition())
            return ::testing::AssertionSuccess();
        Millis left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
        // Taken before pump, so a round in which the end is first noticed does not give up yet.
        // The next round pumps once more and picks up output written just before the exit.
        bool ended = status.kind != ExitStatus::Running || master < 0;
        if (left.count() <= 0 || (!pump(std::max(left, Millis(0))) && ended)) {
            // A last look, so output that arrived right at the deadline or the exit still counts.
            poll();
            if (condition())
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                   << what << ": not within " << timeout.count() << " ms; " << describe();
        }
    }
}

::testing::AssertionResult PtySession::waitForText(std::string_view text, Millis timeout) {
    return waitUntil([&] { return screenContains(text); },
                     "text \"" + std::string(text) + "\" on the screen", timeout);
}

::testing::AssertionResult PtySession::waitForChecks(const std::vector<ScreenCheck>& checks, Millis timeout) {
    // All checks are tested against the same state of the screen; one that held earlier but no
    // longer does is not enough.
    auto all = [&] {
        return std::all_of(checks.begin(), checks.end(), [&](const ScreenCheck& c) { return holds(c); });
    };
    std::string what;
    for (const auto& c : checks)
        what += (what.empty() ? "" : ", ") + ("\"" + c.line() + "\"");
    auto held = waitUntil(all, "screen check " + what, timeout);
    if (held)
        return held;
    auto failure = ::testing::AssertionFailure()
                   << "screen checks not holding within " << timeout.count() << " ms:";
    for (const auto& c : checks)
        if (!holds(c)) {
            failure << "\n  " << c.line();
            if (c.kind == ScreenCheck::RowStyle || c.kind == ScreenCheck::RowColour) {
                const bool style = c.kind == ScreenCheck::RowStyle;
                // Negative rows count from the bottom: with 24 rows, -1 is row 23.
                const int r = c.row < 0 ? nrows + c.row : c.row;
                const std::string styles = r >= 0 && r < nrows ? (style ? styleRow(r) : colourRow(r)) : "";
                // Trailing dots are cut to keep the message short: "..rr...." becomes "..rr". A
                // row of dots only gives npos + 1, which wraps to 0, and so an empty string.
                failure << "\n    row " << r << " has " << (style ? "styles" : "colours") << " \""
                        << styles.substr(0, styles.find_last_not_of('.') + 1) << "\"";
            }
        }
    return failure << "\n" << describe();
}

::testing::AssertionResult PtySession::waitForTextOnRow(int r, std::string_view text, Millis timeout) {
    return waitUntil([&] { return row(r).find(text) != std::string::npos; },
                     "text \"" + std::string(text) + "\" on row " + std::to_string(r), timeout);
}

::testing::AssertionResult PtySession::waitForScreen(std::string_view picture, Millis timeout) {
    auto same = waitUntil([&] { return bool(comparePictures(picture, screenRows(false))); },
                          "the expected screen", timeout);
    if (same)
        return same;
    // Compared once more to return the comparison's own message, which replaces the general one
    // from waitUntil.
    return comparePictures(picture, screenRows(false)) << "program " << status << "\n";
}

::testing::AssertionResult PtySession::waitForRegion(int first, std::string_view picture, Millis timeout) {
    auto same = waitUntil([&] { return bool(compareRegion(first, picture, screenRows(false))); },
                          "the expected rows", timeout);
    if (same)
        return same;
    return compareRegion(first, picture, screenRows(false)) << "program " << status << "\n";
}

// --- reading the screen ---

ScreenCell PtySession::cell(int r, int c) const {
    // A position outside the screen yields this default cell, blank and one column wide, so
    // callers need no range check.
    ScreenCell look;
    VTermScreenCell vc{};
    if (r < 0 || r >= nrows || c < 0 || c >= ncols || !vterm_screen_get_cell(screen, {r, c}, &vc))
        return look;
    // libvterm marks the right half of a wide character with -1 in chars[0]; that cell gets empty
    // text. The further entries are combining characters, which are appended to the base one.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && vc.chars[i] && vc.chars[i] != char32_t(-1); i++)
        appendUtf8(look.text, vc.chars[i]);
    look.width = vc.width;
    look.bold = vc.attrs.bold;
    look.underline = vc.attrs.underline;
    look.reverse = vc.attrs.reverse;
    look.italic = vc.attrs.italic;
    look.blink = vc.attrs.blink;
    auto index = [](const VTermColor& colour, bool isDefault) {
        // The default colour is tested first, since a default colour also carries an index or RGB
        // value.
        return isDefault ? -1 : VTERM_COLOR_IS_INDEXED(&colour) ? int(colour.indexed.idx) : -2;
    };
    look.fg = index(vc.fg, VTERM_COLOR_IS_DEFAULT_FG(&vc.fg));
    look.bg = index(vc.bg, VTERM_COLOR_IS_DEFAULT_BG(&vc.bg));
    return look;
}

std::string PtySession::row(int r, bool trim) const {
    std::string text;
    for (int c = 0; c < ncols;) {
        ScreenCell look = cell(r, c);
        text += look.text.empty() ? " " : look.text;
        // Steps over the right half of a wide character: one at column 4 is followed by column 6.
        // The minimum of 1 keeps the loop moving. A position in the string is therefore a byte
        // offset, not a column.
        c += std::max(1, look.width);
    }
    return trim ? trimRight(text) : text;
}

std::vector<std::string> PtySession::screenRows(bool trim) const {
    std::vector<std::string> all;
    for (int r = 0; r < nrows; r++)
        all.push_back(row(r, trim));
    return all;
}

std::string PtySession::screenText() const { return pictureOf(screenRows(false)); }

// Looks at each row on its own, so text wrapped onto the next row is not found. The rows are
// untrimmed, so trailing blanks in text can match.
bool PtySession::screenContains(std::string_view text) const {
    for (const auto& r : screenRows(false))
        if (r.find(text) != std::string::npos)
            return true;
    return false;
}

bool PtySession::holds(const ScreenCheck& check) const {
    // The style and colour maps visit every cell, so they are built only for the kinds of check
    // that use them.
    return check.holds(screenRows(false), check.kind == ScreenCheck::RowStyle    ? styleRows()
                                          : check.kind == ScreenCheck::RowColour ? colourRows()
                                                                                 : std::vector<std::string>{});
}

std::string PtySession::snapshot() const { return pasteablePicture(screenText()); }

void PtySession::printSnapshot() const {
    std::cout << "screen " << nrows << "x" << ncols << ", cursor " << cursor() << ":\n";
    std::vector<std::string> all = screenRows(true);
    for (int r = 0; r < nrows; r++)
        std::cout << (r < 10 ? " " : "") << r << "|" << all[size_t(r)] << "\n";
    std::cout << snapshot() << std::endl;
}

std::string PtySession::styleRow(int r) const {
    std::string styles;
    // Visits every column, with no skipping for wide characters, so an index into the result is a
    // screen column.
    for (int c = 0; c < ncols; c++) {
        ScreenCell look = cell(r, c);
        int count = look.reverse + look.bold + (look.underline != 0);
        styles += count > 1 ? '*' : look.reverse ? 'r' : look.bold ? 'b' : look.underline ? 'u' : '.';
    }
    return styles;
}

std::vector<std::string> PtySession::styleRows() const {
    std::vector<std::string> all;
    for (int r = 0; r < nrows; r++)
        all.push_back(styleRow(r));
    return all;
}

std::string PtySession::colourRow(int r) const {
    static const char digits[] = "0123456789abcdef";
    std::string colours;
    for (int c = 0; c < ncols; c++) {
        const int fg = cell(r, c).fg;
        // Palette colours from 16 up and direct RGB (-2) both fall through to '+'.
        colours += fg == -1 ? '.' : fg >= 0 && fg < 16 ? digits[fg] : '+';
    }
    return colours;
}

std::vector<std::string> PtySession::colourRows() const {
    std::vector<std::string> all;
    for (int r = 0; r < nrows; r++)
        all.push_back(colourRow(r));
    return all;
}

CursorPos PtySession::cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
    return {pos.row, pos.col};
}

// --- the terminal ---

void PtySession::resize(int newRows, int newCols) {
    // Output written so far was meant for the old size and must reach the emulator before that
    // changes.
    poll();
    nrows = newRows;
    ncols = newCols;
    vterm_set_size(vt, nrows, ncols);
    winsize size{};
    size.ws_row = (unsigned short)nrows;
    size.ws_col = (unsigned short)ncols;
    // No output is read between the two size changes, so what the program redraws after SIGWINCH
    // is interpreted at the new size. After hangUp only the emulator changes.
    if (master >= 0)
        ioctl(master, TIOCSWINSZ, &size);
}

void PtySession::sendSignal(int sig) {
    if (child > 0 && !reaped)
        kill(-child, sig);
}

void PtySession::hangUp() {
    // Last chance to read: whatever is still in the pty is lost once the master is closed.
    poll();
    for (int* fd : {&master, &slave})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}

// --- the end ---

bool PtySession::running() {
    noteExit();
    return status.kind == ExitStatus::Running;
}

ExitStatus PtySession::waitExit(Millis timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    // pump returns at every piece of output, so the loop goes on until the child has ended or the
    // time is up.
    while (running() && Clock::now() < deadline)
        pump(std::chrono::duration_cast<Millis>(deadline - Clock::now()));
    if (running()) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
        int ignored;
        while (waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
        }
        // The pid is free for reuse after waitpid; this flag stops sendSignal and the destructor
        // from using it.
        reaped = true;
        // No longer Running, so noteExit leaves the status alone and later calls return the same
        // result.
        status.kind = ExitStatus::TimedOut;
        status.signal = SIGKILL;
    }
    // Collects what the program wrote just before its end, so that the screen and output() are
    // complete when this returns.
    poll();
    return status;
}

std::optional<bool> lastPrivateMode(std::string_view output, int mode) {
    std::optional<bool> last;
    for (size_t i = output.find("\x1b[?"); i != std::string_view::npos; i = output.find("\x1b[?", i + 1)) {
        size_t p = i + 3;
        size_t end = output.find_first_not_of("0123456789;", p);
        // The output ends inside the sequence, so it has no final letter yet and sets nothing.
        if (end == std::string_view::npos)
            break;
        char final = output[end];
        // Other sequences starting with CSI ? are queries or the like and do not change a mode.
        if (final != 'h' && final != 'l')
            continue;
        // Several modes may be set at once: CSI ? 1049 ; 25 h.
        std::string_view params = output.substr(p, end - p);
        while (!params.empty()) {
            size_t semi = params.find(';');
            std::string_view one = params.substr(0, semi);
            // Whole parameters are compared, so mode 1 does not match 1049. For "1049;25h" and
            // mode 25 the loop first sees "1049", then "25", and records true; a later "25l" would
            // turn it to false.
            if (one == std::to_string(mode))
                last = final == 'h';
            params = semi == std::string_view::npos ? std::string_view() : params.substr(semi + 1);
        }
    }
    return last;
}

::testing::AssertionResult PtySession::terminalRestored() {
    poll();
    std::vector<std::string> faults;
    if (altScreenOn)
        faults.push_back("still in the alternate screen");
    if (!cursorShown)
        faults.push_back("cursor still hidden");
    // The emulator's callbacks do not record this mode, so it is looked up in the raw output. A
    // program that never touched it counts as having left it normal.
    if (lastPrivateMode(raw, 1).value_or(false))
        faults.push_back("cursor keys left in application mode (ESC [ ? 1 h)");
    termios now{};
    // Works after the program has exited because this process still holds the slave. After hangUp
    // the slave is gone and the mode comparisons are left out.
    if (slave >= 0 && tcgetattr(slave, &now) == 0) {
        const tcflag_t lflags = ICANON | ECHO | ISIG | IEXTEN;
        // Compares with the modes at the start, not with fixed values, and only in the listed
        // flags; other differences are not reported.
        if ((now.c_lflag & lflags) != (initialModes.c_lflag & lflags))
            faults.push_back("echo, canonical input or signal keys not restored");
        if ((now.c_iflag & (ICRNL | IXON)) != (initialModes.c_iflag & (ICRNL | IXON)))
            faults.push_back("input translation (ICRNL, IXON) not restored");
        if ((now.c_oflag & OPOST) != (initialModes.c_oflag & OPOST))
            faults.push_back("output processing (OPOST) not restored");
    }
    if (faults.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "terminal not restored:";
    for (const auto& f : faults)
        failure << "\n  " << f;
    return failure << "\n" << describe();
}
