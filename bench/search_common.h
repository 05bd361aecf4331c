// Measuring helpers shared by the search benchmarks: GNU grep and memmem
// timed on the same file, and the best of several passes.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "store_common.h"

extern char** environ;

// Seconds for grep with args on the file. Its output goes through a pipe
// that is drained here: given /dev/null, grep stops at the first match.
inline double timegrep(std::vector<std::string> args, const char* path) {
    std::vector<std::string> all = {"/usr/bin/env", "LC_ALL=C", "grep"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--");
    all.push_back(path);
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    pid_t pid;
    auto t0 = std::chrono::steady_clock::now();
    int rc = posix_spawn(&pid, all[0].c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    char buf[4096];
    while (rc == 0 && read(fds[0], buf, sizeof buf) > 0) {
    }
    close(fds[0]);
    int status;
    if (rc == 0) waitpid(pid, &status, 0);
    return rc == 0 ? secondsSince(t0) : -1;
}

inline double timememmem(const unsigned char* data, int64_t size, const std::string& p, int* hits) {
    auto t0 = std::chrono::steady_clock::now();
    *hits = 0;
    const unsigned char* at = data;
    const unsigned char* end = data + size;
    while (const void* h = memmem(at, size_t(end - at), p.data(), p.size())) {
        ++*hits;
        at = static_cast<const unsigned char*>(h) + 1;
    }
    return secondsSince(t0);
}

template <class F> double best(int passes, F f) {
    double top = 1e300;
    for (int i = 0; i < passes; ++i)
        top = std::min(top, f());
    return top;
}

// The whole file at path, mapped and read into memory for memmem to scan;
// null when it cannot be mapped.
inline const unsigned char* mapWholeFile(const char* path, int64_t size) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return nullptr;
    void* data = mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    close(fd);
    return data == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(data);
}
