#include "terminal/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/child_start.h"
#include "core/signal_state.h"
#include "core/keys.h"
#include "terminal/screen_writer.h"
#include "terminal/stderr_capture.h"

namespace {

// The terminal size as last read from curses (LINES, COLS).
int shownLines = 0;
int shownCols = 0;
// Curses has been set up.
bool terminalReady = false;
// DISPLAY was set when the program started: the title sequence is written.
const bool displaySet = std::getenv("DISPLAY") != nullptr;
const bool isAdministrator = geteuid() == 0;

// Whether SIGTSTP had its default action when the program started, before
// any handler of ours: then a job-control shell can stop and resume us.
bool stopWasDefaultAtStart = [] {
    struct sigaction old{};
    return sigaction(SIGTSTP, nullptr, &old) == 0 && old.sa_handler == SIG_DFL;
}();

void readSize() {
    shownLines = LINES;
    shownCols = COLS;
}

bool cursesActive() { return terminalReady && !isendwin(); }

void endCurses() {
    screenWriter().release();
    curs_set(1);
    if (cursesActive())
        endwin();
    releaseStderr();
}

// refresh(), through the screen writer: the whole screen is painted again
// after a clear or a restart of curses.
void repaint() {
    captureStderr();
    wnoutrefresh(stdscr);
    screenWriter().update();
}

// After a child that may have taken the terminal's foreground (a job-control
// shell), take it back so that reading keys does not stop us.
void reclaimForeground() {
    if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) == getpgrp())
        return;
    IgnoredSignals quiet({SIGTTOU});
    tcsetpgrp(STDIN_FILENO, getpgrp());
}

// Only async-signal-safe calls: the parent may have other threads. argv
// ends with a null; with search, argv[0] is looked up in PATH.
[[noreturn]] void execInChild(char* const argv[], bool search) {
    prepareChildForExec();
    const char* path = argv[0];
    if (search)
        execvp(path, argv);
    else
        execv(path, argv);
    const char* why = strerror(errno);
    (void)!write(STDERR_FILENO, path, strlen(path));
    (void)!write(STDERR_FILENO, ": ", 2);
    (void)!write(STDERR_FILENO, why, strlen(why));
    (void)!write(STDERR_FILENO, "\n", 1);
    _exit(4);
}

struct ShellChoice {
    std::string path;
    bool comspec = false;  // a DOS-style interpreter: PROMPT, not PS1
};

ShellChoice choose(const char* shell, bool binShExecutable, const char* comspec) {
    if (shell && *shell)
        return {shell, false};
    if (binShExecutable)
        return {"/bin/sh", false};
    if (comspec && *comspec)
        return {comspec, true};
    return {};
}

// Sets the prompt variable once, so that the shell tells how to come back.
void preparePrompt(const ShellChoice& shell) {
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (shell.comspec) {
        const char* old = std::getenv("PROMPT");
        std::string prompt = std::string("exit to return to zub$_") + (old ? old : "$N$g");
        setenv("PROMPT", prompt.substr(0, 100).c_str(), 1);
    } else {
        setenv("PS1", shellPrompt(std::getenv("PS1")).c_str(), 1);
    }
}

const ShellChoice& userShell() {
    static const ShellChoice shell =
        choose(std::getenv("SHELL"), access("/bin/sh", X_OK) == 0, std::getenv("COMSPEC"));
    return shell;
}

std::string executableOf(int pid) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/%d/exe", pid);
    char target[PATH_MAX];
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return {};
    return std::string(target, static_cast<std::size_t>(n));
}

// Dispositions of the stop and continue signals while an external program
// has the screen (leaveScreen .. returnToScreen).
struct sigaction savedStop{}, savedContinue{};

void resetTitleAtExit() { setTitle("Unknown"); }

}  // namespace

void setTerminalModes() {
    terminalReady = true;
    readSize();
    noecho();
    cbreak();
    nonl();
    meta(stdscr, TRUE);
    keypad(stdscr, FALSE);
    clearok(curscr, TRUE);
    curs_set(0);
}

int initTerminal() {
    if (!newterm(nullptr, stdout, stdin))
        return -1;
    setTerminalModes();
    screenWriter().start(STDOUT_FILENO);
    repaint();
    return 0;
}

int reinitTerminal() {
    if (cursesActive()) {
        screenWriter().release();
        endwin();
        releaseStderr();
    }
    repaint();  // restarts curses and takes up a new size
    flushinp();
    resetKeyReader();
    readSize();
    curs_set(0);
    repaint();
    return 0;
}

int refreshTerminal() {
    struct winsize ws{};
    if (ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) == 0 && (ws.ws_row != shownLines || ws.ws_col != shownCols))
        return reinitTerminal();
    noecho();
    cbreak();
    nonl();
    clearok(curscr, TRUE);
    readSize();
    curs_set(0);
    repaint();
    return 0;
}

void waitForResizeSignal() {
    sigset_t winch, old;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_BLOCK, &winch, &old);
    // A size change that came since the screen was last set up (while the
    // bell rang, say) is the one waited for: waiting on would miss it.
    if (resizePending.load() == 0) {
        sigset_t waiting = old;
        sigdelset(&waiting, SIGWINCH);
        sigsuspend(&waiting);
    }
    resizePending = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

std::string chooseShell(const char* shell, bool binShExecutable, const char* comspec) {
    return choose(shell, binShExecutable, comspec).path;
}

std::string shellPrompt(const char* oldPrompt) {
    std::string prompt = std::string("exit to return to zub\n") + (oldPrompt ? oldPrompt : "\\w# ");
    return prompt.substr(0, 100);
}

int runForegroundProgram(const char* path) {
    // Like system(): keyboard signals meant for the child must not abandon
    // the wait or stop the editor while the child has the terminal.
    IgnoredSignals quiet({SIGINT, SIGQUIT, SIGTSTP});
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        char* argv[] = {const_cast<char*>(path), nullptr};
        execInChild(argv, false);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    reclaimForeground();
    return 0;
}

int runForegroundCommand(const std::vector<std::string>& argv) {
    if (argv.empty())
        return -1;
    // Built before the fork: the child may only make async-signal-safe calls.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    IgnoredSignals quiet({SIGINT, SIGQUIT, SIGTSTP});
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        execInChild(args.data(), true);
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    reclaimForeground();
    if (waited != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int startShell() {
    const ShellChoice& shell = userShell();
    if (shell.path.empty())
        return 255;
    preparePrompt(shell);
    endCurses();
    runForegroundProgram(shell.path.c_str());
    return 0;
}

bool runsLoginShell(int pid) {
    std::string exe = executableOf(pid);
    if (exe.empty())
        return false;
    bool found = false;
    setusershell();
    while (const char* s = getusershell()) {
        char real[PATH_MAX];
        if (exe == s || (realpath(s, real) && exe == real)) {
            found = true;
            break;
        }
    }
    endusershell();
    return found;
}

int suspendProgram() {
    bool jobControl = stopWasDefaultAtStart && (runsLoginShell(getppid()) || runsLoginShell(getsid(0)));
    if (jobControl) {
        endCurses();
        kill(getpid(), SIGSTOP);
        // Running again: nothing inherited restores the screen, so do it here.
        continueProgram();
        return 0;
    }
    int started = startShell();
    continueProgram();
    return started;
}

void continueProgram() {
    if (terminalReady && isendwin())
        repaint();
    curs_set(0);
    resizePending = 1;
}

void leaveScreen() {
    struct sigaction ignore{}, dfl{};
    ignore.sa_handler = SIG_IGN;
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGCONT, &ignore, &savedContinue);
    sigaction(SIGTSTP, &dfl, &savedStop);
    endCurses();
}

void returnToScreen() {
    int oldLines = shownLines, oldCols = shownCols;
    if (terminalReady)
        repaint();
    if (LINES != oldLines || COLS != oldCols)
        resizePending = 1;
    curs_set(0);
    sigaction(SIGTSTP, &savedStop, nullptr);
    sigaction(SIGCONT, &savedContinue, nullptr);
}

std::string titleText(bool admin, const char* ttyName, const std::string& fileName) {
    std::string title = admin ? "Adm: zub " : "zub ";
    if (ttyName && *ttyName) {
        title += std::strlen(ttyName) > 5 ? ttyName + 5 : ttyName;
        title += ' ';
    } else {
        title += ' ';
    }
    title += fileName;
    return title.substr(0, 200);
}

namespace {

// Length of the valid UTF-8 sequence at p that encodes a printable code
// point (no C1 control), or 0.
int printableUtf8(const unsigned char* p) {
    unsigned c = p[0];
    int len = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (len == 0)
        return 0;
    unsigned cp = c & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;  // also stops at the terminating NUL
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    bool valid = (len == 2 && cp >= 0xA0) || (len == 3 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) ||
                 (len == 4 && cp >= 0x10000 && cp <= 0x10FFFF);
    return valid ? len : 0;
}

}  // namespace

std::string titleSequence(const char* text) {
    std::string out = "\033]0;";
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*p) {
        if (*p < 0x80) {
            out += (*p < 0x20 || *p == 0x7F) ? '?' : static_cast<char>(*p);
            ++p;
            continue;
        }
        int len = printableUtf8(p);
        if (len == 0) {
            out += '?';
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(len));
        p += len;
    }
    out += '\a';
    return out;
}

void setTitle(const char* text) {
    if (!displaySet)
        return;
    std::string seq = titleSequence(text);
    std::fflush(stdout);
    (void)!write(STDOUT_FILENO, seq.data(), seq.size());
}

bool terminalStarted() { return terminalReady; }


int terminalLines() { return shownLines; }

int terminalCols() { return shownCols; }

void endTerminal() {
    if (!isendwin()) {
        screenWriter().release();
        curs_set(1);
        endwin();
    }
    releaseStderr();
}

bool runsAsAdministrator() { return isAdministrator; }

// Registered by the first titleset.
void registerTitleReset() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(resetTitleAtExit);
    }
}
