// The datatype-text search and the hit list on a file in the page cache,
// beside GNU grep and memmem on the same file in one run. Rates are of the
// file's bytes (MB/s), whatever the text made of them.
// Usage: bench_text_search FILE SMALLER-FILE
//   FILE holds the 4-byte value 305419896 (bytes 78 56 34 12) at a few
//   places and the 8-byte hit-list pattern below many times; the searches
//   that make the text of every item run on SMALLER-FILE (its start).
//   bench/text_search.sh makes both.
#include <fcntl.h>
#include <sys/mman.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"
#include "search/engines/editor_search.h"
#include "search/engines/hit_list.h"
#include "search/engines/item_table.h"
#include "search/engines/search_flags.h"
#include "search_common.h"
#include "store/file_store.h"

namespace {

const std::string valuebytes = "\x78\x56\x34\x12"; // 305419896, little-endian
const std::string listpattern = "Hl#7q!Zp";

double mbps(int64_t bytes, double seconds) {
    return double(bytes) / seconds / 1e6;
}

// Every hit of the datatype-text search of expr with part from offset 0.
double timetext(FileStore& mem, ScreenPart& part, int columnbytes, uint32_t flags,
                const std::string& expr, int* hits) {
    SearchState state;
    SearchContext ctx{mem, state, columnbytes, 0, expr, {}};
    mem.searchflags = flags;
    auto t0 = std::chrono::steady_clock::now();
    *hits = 0;
    for (int64_t h = findfirst(ctx, part, 0, nullptr, 0); h != NOTFOUND; h = findnext(ctx))
        ++*hits;
    return secondsSince(t0);
}

// The hit list over the whole file, each hit added under a lock as the
// editor adds its marks; seconds from the start to the end of the thread.
double timelist(FileStore& mem, int* hits) {
    SearchState state;
    HitList list;
    std::mutex marks;
    std::vector<int64_t> offsets;
    mem.searchflags = SEARCH_FORWARD | SEARCH_CASE;
    HitListJob job;
    FakeEditor editor;
    job.part.reset(new Ascii(&editor));
    job.pattern.assign(listpattern.begin(), listpattern.end());
    auto t0 = std::chrono::steady_clock::now();
    list.start(mem, state, std::move(job), [&](int64_t h) {
        std::lock_guard<std::mutex> hold(marks);
        offsets.push_back(h);
        return true;
    });
    HitListEnd end;
    while (!list.takeend(end))
        usleep(200);
    const double s = secondsSince(t0);
    *hits = end.hits;
    return s;
}

void row(const char* what, int hits, int64_t bytes, double seconds) {
    std::printf("%-46s %7d hits %9.1f MB/s\n", what, hits, mbps(bytes, seconds));
    std::fflush(stdout);
}

Contains* record(DatatypeEditor* e) {
    Contains* c = new Contains(e);
    c->insert(new Digit(e, 10, 4), -1);
    c->insert(new Ascii(e), -1);
    c->recompute();
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE SMALLER-FILE\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const char* smallpath = argv[2];
    FileStore mem(path);
    if (mem.errorstate != 0) return 1;
    const int64_t size = mem.filesize;
    const unsigned char* data = mapWholeFile(path, size);
    if (!data) return 1;
    std::printf("file %s, %lld bytes, block size %d\n", path, (long long)size, mem.blocksize);
    int h = 0, hm = 0;
    double g = best(3, [&] { return timegrep({"-c", "-F", "-a", valuebytes}, path); });
    double m = best(3, [&] { return timememmem(data, size, valuebytes, &hm); });
    std::printf("%-46s %7s      %9.1f MB/s\n", "grep -c -F -a, the value's 4 bytes", "",
                mbps(size, g));
    row("memmem, the value's 4 bytes", hm, size, m);

    FakeEditor editor;
    editor.size = size;
    Digit decimal(&editor, 10, 4);
    const uint32_t text = SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE;
    for (const char* expr : {"0305419896", "305419896", "5419896"}) {
        const double z = best(3, [&] { return timetext(mem, decimal, 4, text, expr, &h); });
        row(("4-byte decimal column, " + std::string(expr)).c_str(), h, size, z);
    }
    double z = best(
        3, [&] { return timetext(mem, decimal, 4, text | SEARCH_BOUNDARIES, "305419896", &h); });
    row("4-byte decimal column, boundaries, 305419896", h, size, z);

    // A record of a decimal and a letter, searched through its number.
    z = best(3,
             [&] { return timetext(mem, decimal, 5, text | SEARCH_BOUNDARIES, "305419896", &h); });
    row("record column, its number, boundaries", h, size, z);
    z = best(3, [&] { return timetext(mem, decimal, 5, text, "305419896", &h); });
    row("record column, its number, every shift", h, size, z);

    // The record itself chosen: the tables of its members.
    std::unique_ptr<Contains> whole(record(&editor));
    z = best(3, [&] { return timetext(mem, *whole, 5, text, "305419896", &h); });
    row("the record's own text, every shift", h, size, z);

    // What every item's text costs: the search without tables, on the
    // smaller file.
    FileStore small(smallpath);
    if (small.errorstate != 0) return 1;
    useitemtables = false;
    z = timetext(small, decimal, 4, text, "305419896", &h);
    row("4-byte decimal column, text of every item", h, small.filesize, z);
    z = timetext(small, *whole, 5, text, "305419896", &h);
    row("the record's own text, every item", h, small.filesize, z);
    useitemtables = true;

    g = best(3, [&] { return timegrep({"-c", "-F", "-a", listpattern}, path); });
    m = best(3, [&] { return timememmem(data, size, listpattern, &hm); });
    z = best(3, [&] { return timelist(mem, &h); });
    row("hit list, 8-byte pattern", h, size, z);
    std::printf("%-46s %7s      %9.1f MB/s\n", "grep -c -F -a, the same pattern", "",
                mbps(size, g));
    row("memmem, the same pattern", hm, size, m);
    munmap(const_cast<unsigned char*>(data), size_t(size));
    return 0;
}
