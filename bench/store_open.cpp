// Opening files of any size: time to open and size each named file, and the
// memory it costs. Usage: bench_store_open FILE...
#include <cstdio>

#include "store/file_store.h"
#include "store_common.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 1;
    }
    std::printf("%-40s %16s %12s %12s %12s\n", "file", "filesize", "open us", "RSS KiB", "peak KiB");
    for (int i = 1; i < argc; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        FileStore mem(argv[i]);
        double us = secondsSince(t0) * 1e6;
        if (mem.errorstate != 0) {
            std::printf("%-40s errorstate %d\n", argv[i], int(mem.errorstate));
            continue;
        }
        // Reading a block at the very end proves the size is usable.
        unsigned char byte;
        bool readable = mem.getmem(mem.filesize - 1, 1, &byte) == 1;
        std::printf("%-40s %16lld %12.1f %12ld %12ld%s\n", argv[i], (long long)mem.filesize, us, rssKib(),
                    peakRssKib(), readable ? "" : "  (last byte unreadable!)");
    }
    return 0;
}
