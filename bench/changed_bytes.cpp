// What marking the changed bytes costs a page-down: the marks of one screen
// (18 x 22 bytes) made after the screen copy was read, on a 16 MiB file with
// no changed block, with every block changed but equal to the disk (written
// back as they were), and with every byte changed. Printed per page: the
// time of reading the screen copy alone and with the marks, and the bytes the
// marks read from the disk. Run by hand: build/bench/bench/bench_changed_bytes.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/settings.h"
#include "editor/changed_bytes.h"
#include "store/file_store.h"
#include "store_common.h"

namespace {

constexpr int64_t fileBytes = 16 << 20;
constexpr int64_t screenBytes = 18 * 22;
constexpr int pages = 20000;

std::string makeFile() {
    char name[] = "/tmp/zubchangedXXXXXX";
    const int fd = mkstemp(name);
    std::vector<unsigned char> data(fileBytes);
    std::mt19937 random(7);
    for (auto& b : data)
        b = static_cast<unsigned char>(random());
    if (fd < 0 || write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
        std::perror("write");
    close(fd);
    return name;
}

// Seconds and disk bytes read for pages page-downs: the copy read, and the
// marks made when marks is given.
void pageDowns(FileStore& mem, ChangedBytes* marks, double& seconds, long long& read) {
    std::vector<unsigned char> screen(screenBytes);
    int sink = 0;
    const long long before = ioCounter("rchar");
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < pages; i++) {
        const int64_t start = (i * screenBytes) % (fileBytes - screenBytes);
        mem.getmem(start, screenBytes, screen.data());
        if (marks) {
            marks->reloaded();
            sink += marks->differs({start, screen.data(), screenBytes}, 0, 1);
        }
    }
    seconds = secondsSince(t0);
    read = ioCounter("rchar") - before;
    if (sink < 0)
        std::puts("");
}

void report(const char* what, FileStore& mem) {
    ChangedBytes marks(mem);
    double alone, marked;
    long long readalone, readmarked;
    pageDowns(mem, nullptr, alone, readalone);
    pageDowns(mem, &marks, marked, readmarked);
    std::printf("%-28s copy %6.2f us/page, with the marks %6.2f us/page, the marks read %6.0f bytes/page\n", what,
                alone / pages * 1e6, marked / pages * 1e6, double(readmarked - readalone) / pages);
}

} // namespace

int main() {
    const std::string path = makeFile();
    {
        FileStore mem(path.c_str());
        report("no changed block", mem);
        std::vector<unsigned char> all(fileBytes);
        mem.getmem(0, fileBytes, all.data());
        mem.putmem(0, fileBytes, all.data());
        report("every block changed, equal", mem);
        for (auto& b : all)
            b ^= 0x5a;
        mem.putmem(0, fileBytes, all.data());
        report("every byte changed", mem);
    }
    unlink(path.c_str());
    return 0;
}
