// Time to the first complete picture of the overview strip: an OverviewMap
// on a file store, shown at 22 and 200 rows, until every row has its class,
// on a sparse file of 1 GiB with stretches of data and one of 1 TiB with a
// little data planted. Also the bytes the classifying read (rchar of
// /proc/self/io). Run by bench/overview.sh; the files are made in TMPDIR.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "overview/overview_map.h"
#include "store/file_store.h"
#include "store_common.h"

namespace {

constexpr int64_t mib = 1 << 20;

// A sparse file of size bytes with a stretch of random bytes, then text, in
// turn, of stretch bytes every gap bytes.
std::string makefile(const std::string& path, int64_t size, int64_t gap, int64_t stretch) {
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    if (fd < 0 || ::ftruncate(fd, size) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::mt19937 rng(1);
    std::vector<unsigned char> random(static_cast<size_t>(stretch)), text(static_cast<size_t>(stretch));
    for (auto& b : random)
        b = static_cast<unsigned char>(rng());
    const std::string line = "Log line 0042: all is well, nothing to report.\n";
    for (size_t i = 0; i < text.size(); i++)
        text[i] = static_cast<unsigned char>(line[i % line.size()]);
    int n = 0;
    for (int64_t at = 0; at + stretch <= size; at += gap, n++) {
        const auto& bytes = n % 2 ? text : random;
        if (::pwrite(fd, bytes.data(), bytes.size(), at) != ssize_t(bytes.size())) {
            std::perror("pwrite");
            std::exit(1);
        }
    }
    ::close(fd);
    return path;
}

void measure(const char* what, const std::string& path, int rows) {
    FileStore mem(path.c_str());
    OverviewMap map(mem);
    const long long read0 = ioCounter("rchar");
    const auto t0 = std::chrono::steady_clock::now();
    map.show({mem.filesize, rows});
    while (!map.complete())
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    const double s = secondsSince(t0);
    std::printf("%-34s %4d rows  %9.2f ms  %8.1f KiB read\n", what, rows, s * 1000,
                double(ioCounter("rchar") - read0) / 1024);
}

} // namespace

int main() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp && *tmp ? tmp : "/tmp";
    const std::string gib = makefile(dir + "/zub-overview-1g", 1024 * mib, 64 * mib, 8 * mib);
    const std::string tib = makefile(dir + "/zub-overview-1t", mib * mib, 64 * 1024 * mib, 8 * mib);
    for (int rows : {22, 200}) {
        measure("1 GiB, 8 MiB of data every 64 MiB", gib, rows);
        measure("1 TiB, 8 MiB of data every 64 GiB", tib, rows);
    }
    ::unlink(gib.c_str());
    ::unlink(tib.c_str());
}
