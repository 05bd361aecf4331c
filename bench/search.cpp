// The search engines on a file in the page cache, each case side by side
// with GNU grep on the same file and pattern and with memmem over an mmap of
// the file (the practical limit of a byte search), all in one run.
// Usage: bench_search FILE PRESENT-PATTERN
//   FILE should hold no occurrence of the absent pattern below and exactly
//   three of PRESENT-PATTERN (8 bytes); bench/search.sh makes such a file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/engines/store_search.h"
#include "core/types.h"
#include "datatypes/digit.h"
#include "search/engines/editor_search.h"
#include "search/engines/search_flags.h"
#include "harness/fake_editor.h"
#include "store/file_store.h"
#include "search_common.h"
#include "store_common.h"

namespace {

const char* absent = "zQ7#kP2%";

double gbps(int64_t bytes, double seconds) {
    return double(bytes) / seconds / 1e9;
}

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

// hits of memmem are printed when they differ, which also keeps the
// compiler from dropping the memmem loop (its result would be unused).
int memmemhits = 0;

void row(const char* what, int hits, double zub, double grep, const char* grepform, double mm,
         int64_t size) {
    std::printf("%-34s %5d hits  zub %6.3f GB/s", what, hits, gbps(size, zub));
    if (grep > 0) std::printf("  grep %6.2f GB/s (%s)", gbps(size, grep), grepform);
    if (mm > 0) std::printf("  memmem %6.2f GB/s", gbps(size, mm));
    if (mm > 0 && memmemhits != hits) std::printf(" (memmem: %d hits)", memmemhits);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE PRESENT-PATTERN\n", argv[0]);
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
    int& hm = memmemhits;
    const uint32_t exact = SEARCH_FORWARD | SEARCH_CASE;

    double z = best(passes, [&] { return timesearch(mem, exact, 0, absent, &h); });
    double g = best(passes, [&] { return timegrep({"-c", "-F", "-a", absent}, path); });
    double m = best(passes, [&] { return timememmem(data, size, absent, &hm); });
    row("forward, absent 8 bytes", h, z, g, "-c -F -a", m, size);

    z = best(passes, [&] { return timesearch(mem, exact, 0, present, &h); });
    g = best(passes, [&] { return timegrep({"-obUaF", present}, path); });
    m = best(passes, [&] { return timememmem(data, size, present, &hm); });
    row("forward, present 3 times", h, z, g, "-obUaF", m, size);

    std::string folded = present;
    for (char& c : folded)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    z = best(passes, [&] { return timesearch(mem, SEARCH_FORWARD, 0, folded, &h); });
    g = best(passes, [&] { return timegrep({"-obUaFi", folded}, path); });
    row("forward, case-folding", h, z, g, "-obUaFi", m, size);

    z = best(passes, [&] { return timesearch(mem, SEARCH_CASE, size - 1, present, &h); });
    row("backward, present 3 times", h, z, -1, "", m, size);

    const uint32_t regex = SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE;
    z = best(passes, [&] { return timesearch(mem, regex, 0, "ab[0-9]\\+cd", &h); });
    g = best(passes, [&] { return timegrep({"-obUaP", "ab[0-9]+cd"}, path); });
    double g2 = best(passes, [&] { return timegrep({"-obUa", "ab[0-9]\\+cd"}, path); });
    row("raw expression ab[0-9]\\+cd", h, z, g, "-obUaP", -1, size);
    row("  (same, grep basic syntax)", h, z, g2, "-obUa", -1, size);

    z = best(passes, [&] {
        return timesearch(mem, SEARCH_REGEX | SEARCH_CASE, size - 1, "ab[0-9]\\+cd", &h);
    });
    row("raw expression, backward", h, z, -1, "", -1, size);

    FakeEditor editor;
    editor.size = size;
    Digit digit(&editor, 10, 4);
    SearchState state;
    SearchContext ctx{mem, state, 4, 0, "1234567890", {}};
    mem.searchflags = regex;
    z = best(1, [&] {
        auto t0 = std::chrono::steady_clock::now();
        h = 0;
        for (int64_t x = findfirst(ctx, digit, 0, nullptr, 0); x != NOTFOUND; x = findnext(ctx))
            ++h;
        return secondsSince(t0);
    });
    row("text of a 4-byte decimal column", h, z, -1, "", -1, size);
    munmap(const_cast<unsigned char*>(data), size_t(size));
    return 0;
}
