// The files a process holds open, read from /proc, for tests that must know
// which of several files the program chose.
#pragma once

#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

// The targets of the open descriptors of process pid.
inline std::vector<std::string> openFiles(pid_t pid) {
    std::vector<std::string> found;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* d = opendir(fds.c_str())) {
        while (dirent* e = readdir(d)) {
            char target[PATH_MAX];
            const ssize_t n = readlink((fds + "/" + e->d_name).c_str(), target, sizeof target - 1);
            if (n > 0)
                found.emplace_back(target, static_cast<size_t>(n));
        }
        closedir(d);
    }
    return found;
}

// Whether process pid holds path open.
inline bool holdsOpen(pid_t pid, const std::string& path) {
    for (const std::string& f : openFiles(pid))
        if (f == path)
            return true;
    return false;
}
