// Small measuring helpers shared by the store benchmarks.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

inline double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Peak resident set size of this process, KiB.
inline long peakRssKib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Current resident set size, KiB (VmRSS).
inline long rssKib() {
    FILE* f = std::fopen("/proc/self/status", "re");
    long kib = -1;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    if (f)
        std::fclose(f);
    return kib;
}

// A counter of /proc/self/io ("wchar", "write_bytes", "rchar", ...).
inline long long ioCounter(const char* name) {
    FILE* f = std::fopen("/proc/self/io", "re");
    long long value = -1;
    char line[256];
    size_t len = std::strlen(name);
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, len) == 0 && line[len] == ':')
            value = std::atoll(line + len + 1);
    if (f)
        std::fclose(f);
    return value;
}
