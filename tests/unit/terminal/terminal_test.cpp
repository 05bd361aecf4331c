// The terminal pieces that need no screen: titles, the shell choice and
// prompt, running a program in the foreground, login-shell detection.
#include "terminal/terminal.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "harness/temp_dir.h"

namespace {

// The device name loses its "/dev/" prefix and a bare "tty" stays as it is. A true first argument
// puts "Adm: " in front, and a null device leaves its field empty but keeps the spaces on both
// sides of it.
TEST(Title, Text) {
    EXPECT_EQ(titleText(false, "/dev/pty3", "/home/u/disk.img"), "zub pty3 /home/u/disk.img");
    EXPECT_EQ(titleText(true, "/dev/pts/12", "f"), "Adm: zub pts/12 f");
    EXPECT_EQ(titleText(false, nullptr, "f"), "zub  f");
    EXPECT_EQ(titleText(false, "tty", "f"), "zub tty f");
    // "zub pts/1 " is 10 characters, so the whole title would be 510; it is cut to 200.
    EXPECT_EQ(titleText(false, "/dev/pts/1", std::string(500, 'a')).size(), 200u);
}

TEST(Title, SequenceCannotCarryOtherControls) {
    struct {
        const char* text;
        // Some literals below are split on purpose. "\x9b" "2J" keeps the hex escape from taking
        // in the 2, and "?" "?(" keeps the text from containing a trigraph.
        const char* sequence;
    } const cases[] = {
        {"zub pts/1 /tmp/a", "\033]0;zub pts/1 /tmp/a\a"},
        // A file name that tries to end the title and start another sequence.
        {"x\a\033]2;owned\033\\\033[2J", "\033]0;x??]2;owned?\\?[2J\a"},
        {"tab\there\nnl\x7f", "\033]0;tab?here?nl?\a"},
        {"caf\xc3\xa9 \xe2\x82\xac", "\033]0;caf\xc3\xa9 \xe2\x82\xac\a"},
        {"c1 \xc2\x9b" "2J raw \x9b", "\033]0;c1 ??2J raw ?\a"},
        {"bad \xff\xc3(\xe2\x82 \xed\xa0\x80", "\033]0;bad ?" "?(?? ???\a"},
        {"", "\033]0;\a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(titleSequence(c.text), c.sequence);
    }
}

// A non-empty first argument wins, and an empty one counts as not set. After that the flag
// decides: true gives /bin/sh, false gives the third argument, or an empty string when that is
// null.
TEST(Shell, ChoiceAndPrompt) {
    EXPECT_EQ(chooseShell("/bin/zsh", true, "cmd"), "/bin/zsh");
    EXPECT_EQ(chooseShell(nullptr, true, "cmd"), "/bin/sh");
    EXPECT_EQ(chooseShell("", true, nullptr), "/bin/sh");
    EXPECT_EQ(chooseShell(nullptr, false, "/c/cmd.exe"), "/c/cmd.exe");
    EXPECT_EQ(chooseShell(nullptr, false, nullptr), "");
    EXPECT_EQ(shellPrompt(nullptr), "exit to return to zub\n\\w# ");
    EXPECT_EQ(shellPrompt("$ "), "exit to return to zub\n$ ");
    // The limit covers the whole prompt, the "exit to return" line included: 22 characters with
    // its newline plus 300 make 322, cut to 100.
    EXPECT_EQ(shellPrompt(std::string(300, 'p').c_str()).size(), 100u);
}

// The #! line and the execute bits let the kernel start the script directly, so a test can hand
// its path over as a program.
std::string script(const TempDir& dir, const std::string& name, const std::string& body) {
    std::string path = dir.write(name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

std::string contents(const std::string& path) {
    Bytes b = readFile(path);
    return std::string(b.begin(), b.end());
}

TEST(Shell, RunsTheProgramItselfWithoutAShellInBetween) {
    TempDir dir;
    std::string out = dir.file("out");
    // The script records its argument count, so "ran 0" shows both that it ran and that nothing
    // was passed to it.
    std::string ok = script(dir, "prog", "echo \"ran $#\" > '" + out + "'\n");
    EXPECT_EQ(runForegroundProgram(ok.c_str()), 0);
    EXPECT_EQ(contents(out), "ran 0\n");
    // A path with shell syntax in it is a (missing) file name, nothing more.
    std::string marker = dir.file("injected");
    std::string evil = ok + "; touch " + marker;
    // A program that does not exist also gives 0, so the result cannot tell the two cases apart.
    // The missing marker file is what proves that no shell split the path at the semicolon.
    EXPECT_EQ(runForegroundProgram(evil.c_str()), 0);
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
    EXPECT_EQ(runForegroundProgram(dir.file("missing").c_str()), 0);
}

TEST(Shell, KeyboardSignalsDuringTheChildDoNotReachTheEditor) {
    TempDir dir;
    std::string out = dir.file("out");
    // The child interrupts its whole process group, as Ctrl-C on the
    // terminal would, and survives because it resets nothing itself.
    std::string prog = script(dir, "prog", "trap 'echo child-int >> " + out + "' INT\nkill -INT 0\necho done >> '" + out + "'\n");
    // Static, because a lambda used as a signal handler cannot capture locals; volatile
    // sig_atomic_t is a type a handler may write to.
    static volatile sig_atomic_t editorInterrupted;
    editorInterrupted = 0;
    struct sigaction act{}, old{};
    act.sa_handler = [](int) { editorInterrupted = 1; };
    sigaction(SIGINT, &act, &old);
    // The group is checked first because setpgid fails for a session leader, which already leads
    // its own group.
    ASSERT_TRUE(getpgrp() == getpid() || setpgid(0, 0) == 0);  // our own group, not ctest's
    EXPECT_EQ(runForegroundProgram(prog.c_str()), 0);
    EXPECT_EQ(editorInterrupted, 0);
    // A non-interactive sh cannot trap a signal that was ignored when it started. The "child-int"
    // line therefore also shows that the child was not started with SIGINT ignored.
    EXPECT_EQ(contents(out), "child-int\ndone\n");
    sigaction(SIGINT, &old, nullptr);
}

TEST(Shell, StartShellSetsThePromptOnce) {
    TempDir dir;
    std::string out = dir.file("prompt");
    std::string sh = script(dir, "fakeshell", "printf '%s|' \"$PS1\" >> '" + out + "'\n");
    setenv("SHELL", sh.c_str(), 1);
    // With PS1 unset the prompt falls back to its default ending, "\w# ".
    unsetenv("PS1");
    EXPECT_EQ(startShell(), 0);
    // The second run would show the "exit to return" line twice if the first had left its prompt
    // in this process's environment to be extended again.
    EXPECT_EQ(startShell(), 0);
    EXPECT_EQ(contents(out), "exit to return to zub\n\\w# |exit to return to zub\n\\w# |");
}

TEST(Shell, LoginShellDetection) {
    EXPECT_FALSE(runsLoginShell(getpid()));
    EXPECT_FALSE(runsLoginShell(999999999));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // With no arguments sh reads commands from the pipe and stays alive while the write end is
    // open. The child closes its own copy of that end, or it would never see end of file.
    if (pid == 0) {
        dup2(fds[0], 0);
        close(fds[1]);
        execl("/bin/sh", "sh", static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit ends the child without running the test program's
        // exit handlers.
        _exit(127);
    }
    close(fds[0]);
    // /bin/sh is listed, though /proc names its resolved executable.
    bool found = false;
    // Until execl has taken effect the pid still belongs to a copy of this test program, so the
    // check is repeated, for about two seconds at most.
    for (int i = 0; i < 200 && !found; ++i) {
        found = runsLoginShell(pid);
        if (!found)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(found);
    // Closing the last write end gives the shell end of file and lets it exit. This has to come
    // before waitpid, which would otherwise block forever.
    close(fds[1]);
    waitpid(pid, nullptr, 0);
}

TEST(Screen, WaitForResizeSignalReturnsWhenItArrives) {
    static volatile sig_atomic_t seen;
    seen = 0;
    struct sigaction act{}, old{};
    act.sa_handler = [](int) { seen = 1; };
    sigaction(SIGWINCH, &act, &old);
    // Blocked first, so the signal waits for the wait however early it comes.
    sigset_t winch, mask;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &winch, &mask);
    pthread_t self = pthread_self();
    // The signal is sent to this one thread, the one that waits, and not to the process as a
    // whole.
    std::thread sender([self] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pthread_kill(self, SIGWINCH);
    });
    waitForResizeSignal();
    sender.join();
    EXPECT_EQ(seen, 1);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    sigaction(SIGWINCH, &old, nullptr);
}

}  // namespace
