// The wildcard hex search beside the exact byte search and memmem on the
// same file in the page cache, all in one run: the same 8-byte pattern
// exact, with whole bytes free ("??") and with single nibbles free ("?").
// Usage: bench_wildcard_search FILE PRESENT-PATTERN
//   FILE should hold exactly three copies of PRESENT-PATTERN (8 bytes) and
//   none of the absent one; bench/wildcard_search.sh makes such a file.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/types.h"
#include "search/engines/masked_search.h"
#include "search/engines/search_flags.h"
#include "search/engines/store_search.h"
#include "store/file_store.h"
#include "search_common.h"
#include "store_common.h"

namespace {

const char* absent = "zQ7#kP2%";

double gbps(int64_t bytes, double seconds) { return double(bytes) / seconds / 1e9; }

// Every hit of a search chained to the end; seconds.
double timesearch(FileStore& mem, uint32_t flags, int64_t start, const std::string& p, int* hits) {
    mem.searchflags = flags;
    auto t0 = std::chrono::steady_clock::now();
    *hits = 0;
    for (int64_t h = startsearch(mem, start, reinterpret_cast<const unsigned char*>(p.data()),
                                 int32_t(p.size()));
         h != NOTFOUND; h = continuesearch(mem))
        ++*hits;
    return secondsSince(t0);
}

// The hex text of p with the digits at the positions in free ('x' in the
// template, one character a digit) replaced by '?'.
std::string wildcardtext(const std::string& p, const char* freedigits) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < p.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        text += freedigits[2 * i] == 'x' ? '?' : digits[b >> 4];
        text += freedigits[2 * i + 1] == 'x' ? '?' : digits[b & 15];
        text += ' ';
    }
    return text;
}

std::string encoded(const std::string& hex) {
    unsigned char out[64];
    int32_t n = parsemaskedhex(hex.c_str(), int32_t(hex.size()), out, sizeof out);
    return std::string(reinterpret_cast<char*>(out), size_t(n));
}

void row(const char* what, int hits, double seconds, double exactseconds, int64_t size) {
    std::printf("%-44s %3d hits %7.2f GB/s", what, hits, gbps(size, seconds));
    if (exactseconds > 0) std::printf("  %5.2fx the exact search's time", seconds / exactseconds);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strlen(argv[2]) != 8) {
        std::fprintf(stderr, "usage: %s FILE PRESENT-PATTERN (8 bytes)\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const std::string present = argv[2];
    FileStore mem(path);
    if (mem.errorstate != 0) return 1;
    const int64_t size = mem.filesize;
    const unsigned char* data = mapWholeFile(path, size);
    if (!data) return 1;
    std::printf("file %s, %lld bytes, block size %d\n", path, (long long)size, mem.blocksize);
    const int passes = 3;
    int h = 0;
    const uint32_t exact = SEARCH_FORWARD | SEARCH_CASE, masked = exact | SEARCH_WILDCARD;
    const uint32_t backexact = SEARCH_CASE, backmasked = SEARCH_CASE | SEARCH_WILDCARD;

    const double m = best(passes, [&] { return timememmem(data, size, present, &h); });
    row("memmem, present 3 times", h, m, -1, size);
    const double ze = best(passes, [&] { return timesearch(mem, exact, 0, present, &h); });
    row("exact forward, present 3 times", h, ze, -1, size);
    const std::string bytesfree = encoded(wildcardtext(present, "....xx..xx......"));
    double z = best(passes, [&] { return timesearch(mem, masked, 0, bytesfree, &h); });
    row("wildcard forward, 2 of 8 bytes ??", h, z, ze, size);
    const std::string nibblesfree = encoded(wildcardtext(present, "x.....x...x....x"));
    z = best(passes, [&] { return timesearch(mem, masked, 0, nibblesfree, &h); });
    row("wildcard forward, 4 nibbles ? (first, last)", h, z, ze, size);
    const std::string absentmasked = encoded(wildcardtext(absent, "..xx..........xx"));
    const double za = best(passes, [&] { return timesearch(mem, exact, 0, absent, &h); });
    row("exact forward, absent", h, za, -1, size);
    z = best(passes, [&] { return timesearch(mem, masked, 0, absentmasked, &h); });
    row("wildcard forward, absent, 2 bytes ??", h, z, za, size);

    const double zb = best(passes, [&] { return timesearch(mem, backexact, size - 1, present, &h); });
    row("exact backward, present 3 times", h, zb, -1, size);
    z = best(passes, [&] { return timesearch(mem, backmasked, size - 1, bytesfree, &h); });
    row("wildcard backward, 2 of 8 bytes ??", h, z, zb, size);
    munmap(const_cast<unsigned char*>(data), size_t(size));
    return 0;
}
