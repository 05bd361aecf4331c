// Cost per hit of a search chained with continuesearch, where hits are
// dense (the hit list's case): each continued search reads its blocks
// again, which the read-ahead must serve without refilling its window.
// Usage: bench_search_hits FILE FLAGS PATTERN [START]
//   FLAGS: the mode bits (7 = forward case-sensitive expression, 3 = bytes).
#include <cstdlib>
#include <cstring>

#include "search/engines/store_search.h"
#include "core/types.h"
#include "store/file_store.h"
#include "store_common.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE FLAGS PATTERN [START]\n", argv[0]);
        return 2;
    }
    FileStore mem(argv[1]);
    if (mem.errorstate != 0) return 1;
    mem.searchflags = uint32_t(std::atoi(argv[2]));
    const auto* p = reinterpret_cast<const unsigned char*>(argv[3]);
    int64_t start = argc > 4 ? std::atoll(argv[4]) : 0;
    long long reads0 = ioCounter("syscr");
    auto t0 = std::chrono::steady_clock::now();
    long hits = 0;
    for (int64_t h = startsearch(mem, start, p, int32_t(std::strlen(argv[3]))); h != NOTFOUND;
         h = continuesearch(mem))
        ++hits;
    double s = secondsSince(t0);
    std::printf("%ld hits in %.3f s: %.2f us per hit, %lld read calls, %lld bytes\n", hits, s,
                hits ? s / double(hits) * 1e6 : 0.0, ioCounter("syscr") - reads0,
                (long long)mem.filesize);
    return 0;
}
