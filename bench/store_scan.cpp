// Block scans through getblock, the path the search engines take, against
// the practical limit: pread of 1 MiB buffers on the same file. The file
// should be in the page cache (the program reads it once first).
// Usage: bench_store_scan FILE [BLOCKSIZE...]
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "core/settings.h"
#include "store/file_store.h"
#include "store_common.h"

namespace {

// The file is read once to warm the cache, then the best of five plain read passes sets the limit
// that block scans are compared with. For each block size a new FileStore is opened and scanPass
// runs over it in both directions. Both kinds of pass return a rate in units of 1e9 bytes per
// second and add one byte per buffer to a shared sum, which is printed at the end so that the data
// read has a use.
double preadPass(const char* path, int64_t* sum) {
    int fd = open(path, O_RDONLY);
    std::vector<unsigned char> buf(1 << 20);
    auto t0 = std::chrono::steady_clock::now();
    int64_t total = 0;
    ssize_t n;
    while ((n = read(fd, buf.data(), buf.size())) > 0) {
        total += n;
        *sum += buf[size_t(n) - 1];
    }
    double s = secondsSince(t0);
    close(fd);
    return double(total) / s / 1e9;
}

double scanPass(FileStore& mem, bool ascending, int64_t* sum) {
    std::vector<unsigned char> buf(size_t(mem.blocksize));
    // Rounds up so that a partial last block is counted: 5000 bytes in blocks of 2048 give 7047 /
    // 2048 = 3.
    int64_t blocks = (mem.filesize + mem.blocksize - 1) / mem.blocksize;
    int64_t total = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < blocks; ++i) {
        int64_t b = ascending ? i : blocks - 1 - i;
        int64_t n = mem.getblock(b, buf.data());
        // Every index lies below the block count, so even 0 bytes is a failure here; stopping
        // keeps a partial scan from being reported as a speed.
        if (n <= 0) {
            std::fprintf(stderr, "getblock(%lld) = %lld\n", (long long)b, (long long)n);
            std::exit(1);
        }
        total += n;
        *sum += buf[0];
    }
    return double(total) / secondsSince(t0) / 1e9;
}

// Takes the maximum, starting from 0, because f returns a rate and not seconds.
template <class F> double best(int passes, F f) {
    double top = 0;
    for (int i = 0; i < passes; ++i)
        top = std::max(top, f());
    return top;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [BLOCKSIZE...]\n", argv[0]);
        return 1;
    }
    const char* path = argv[1];
    int64_t sum = 0;
    preadPass(path, &sum); // into the page cache
    double limit = best(5, [&] { return preadPass(path, &sum); });
    std::printf("pread 1 MiB buffers:          %6.2f GB/s\n", limit);
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {2048, 4096, 65536};
    for (int bs : sizes) {
        // Set before the store is constructed; scanPass then sizes its buffer and counts blocks by
        // mem.blocksize, not by bs.
        settings.diskBlockSize = bs;
        FileStore mem(path);
        if (mem.errorstate != 0)
            return 1;
        double up = best(5, [&] { return scanPass(mem, true, &sum); });
        double down = best(5, [&] { return scanPass(mem, false, &sum); });
        std::printf("getblock %6d-byte blocks:   %6.2f GB/s ascending (%3.0f%%), %6.2f GB/s descending (%3.0f%%)\n",
                    bs, up, 100 * up / limit, down, 100 * down / limit);
    }
    std::printf("peak RSS %ld KiB (checksum %lld)\n", peakRssKib(), (long long)sum);
    return 0;
}
