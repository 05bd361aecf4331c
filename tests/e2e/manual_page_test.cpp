// The manual page: man reads it without a warning, and an install puts it
// where man looks for it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "harness/temp_dir.h"

namespace {

struct Outcome {
    int status = -1;    // exit status, -1 when it did not exit
    std::string error;  // what it wrote on the error stream
};

// Runs argv (no shell) with its output thrown away and its error stream
// kept.
Outcome run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout))
            _exit(126);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Outcome r;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
        r.error.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    return r;
}

bool haveMan() { return run({"man", "--version"}).status == 0; }

}  // namespace

TEST(ManualPage, ManReadsItWithoutWarnings) {
    if (!haveMan())
        GTEST_SKIP() << "man is not installed (scripts/setup installs man-db and groff-base)";
    // A fixed width, so that the warnings do not depend on the terminal.
    const Outcome r = run({"man", "--warnings", "-l", ZUB_MANPAGE}, {"MANWIDTH=80", "MAN_KEEP_FORMATTING="});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, "");
}

TEST(ManualPage, InstalledWhereManLooks) {
    TempDir dir;
    const std::string prefix = dir.file("installed");
    ASSERT_EQ(run({"cmake", "--install", ZUB_BUILD_TREE, "--prefix", prefix}).status, 0);
    const std::string page = prefix + "/share/man/man1/zub.1";
    EXPECT_EQ(readFile(page), readFile(ZUB_MANPAGE));
}
