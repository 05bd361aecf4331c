// GNU grep as an oracle for search hits: runs grep -obUa with the given
// matcher option on a file and returns the byte offsets it reports.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

inline bool haveGrep() {
    return access("/usr/bin/grep", X_OK) == 0 || access("/bin/grep", X_OK) == 0;
}

// Offsets of every match grep reports (-F fixed bytes, -P a Perl expression),
// in the C locale so bytes are bytes. The arguments go to grep as they are,
// never through a shell.
inline std::vector<int64_t> grepOffsets(const std::string& matcher, const std::string& pattern,
                                        const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string options = "-obUa" + matcher.substr(1);
    // Run through env so that the locale is set for grep alone.
    std::string env = "/usr/bin/env";
    std::vector<std::string> args = {env, "LC_ALL=C", "grep", options, "-e", pattern, "--", path};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawn(&pid, env.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::vector<int64_t> out;
    if (rc != 0) {
        close(fds[0]);
        return out;
    }
    FILE* in = fdopen(fds[0], "r");
    std::string line;
    int c;
    bool atstart = true;
    int64_t value = 0;
    // Each match is "offset:bytes"; the bytes may hold anything but a newline.
    while ((c = std::fgetc(in)) != EOF) {
        if (c == '\n') {
            atstart = true;
            value = 0;
        } else if (atstart && c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        } else if (atstart && c == ':') {
            out.push_back(value);
            atstart = false;
        } else {
            atstart = false;
        }
    }
    std::fclose(in);
    int status;
    waitpid(pid, &status, 0);
    return out;
}
