// The overview's regions sampled from a store, and the map its thread fills
// in: on a sparse file, on changed bytes, and at a new scale.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "harness/temp_dir.h"
#include "overview/overview_map.h"
#include "overview/region_sample.h"
#include "store/file_store.h"

namespace {

constexpr int64_t mib = 1 << 20;

std::vector<unsigned char> randomBytes(size_t n) {
    std::mt19937 rng(7);
    std::vector<unsigned char> v(n);
    for (auto& b : v)
        b = static_cast<unsigned char>(rng());
    return v;
}

std::string textOf(size_t n) {
    std::string s;
    while (s.size() < n)
        s += "Lines of plain text, as a log or a source file holds them.\n";
    s.resize(n);
    return s;
}

// A sparse file of size bytes with bytes[i] written at at[i].
std::string sparseFile(const TempDir& dir, int64_t size,
                       const std::vector<std::pair<int64_t, std::vector<unsigned char>>>& pieces) {
    const std::string path = dir.file("sparse");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    for (const auto& [at, bytes] : pieces)
        EXPECT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), ssize_t(bytes.size()));
    ::close(fd);
    return path;
}

std::vector<unsigned char> bytesOfText(const std::string& s) { return {s.begin(), s.end()}; }

const auto never = [] { return false; };

// Waits (up to 10 s) until the map has classified every row.
bool waitComplete(const OverviewMap& map) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!map.complete()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string picture(const OverviewMap& map, int rows) {
    std::string s;
    for (int r = 0; r < rows; r++)
        s += classsymbol(map.rowclass(r));
    return s;
}

} // namespace

TEST(RegionSample, SparseRegionsAndSamples) {
    TempDir dir;
    // 64 MiB: text over the whole of [8, 16) MiB, random bytes over [32, 40)
    // MiB, a little text in a hole at 50 MiB, zeros elsewhere.
    const std::string path = sparseFile(dir, 64 * mib,
                                        {{8 * mib, bytesOfText(textOf(8 * mib))},
                                         {32 * mib, randomBytes(8 * mib)},
                                         {50 * mib, bytesOfText(textOf(100))}});
    FileStore mem(path.c_str());
    ASSERT_EQ(mem.errorstate, 0);
    struct Case {
        const char* what;
        int64_t begin, end;
        ByteClass expected;
    } const cases[] = {
        {"a hole", 0, 8 * mib, ByteClass::zero},
        {"text, sampled", 8 * mib, 16 * mib, ByteClass::text},
        {"random bytes, sampled", 32 * mib, 40 * mib, ByteClass::random},
        {"a small region read whole", 8 * mib + 10, 8 * mib + 5000, ByteClass::text},
        {"text between the samples of a hole", 48 * mib, 52 * mib, ByteClass::zero},
        {"the same text read whole", 50 * mib - 1000, 50 * mib + 1000, ByteClass::other},
        {"nothing", 5, 5, ByteClass::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sampleregion(mem, c.begin, c.end, never), c.expected);
    }
    EXPECT_EQ(sampleregion(mem, 8 * mib, 16 * mib, [] { return true; }), ByteClass::unknown);
    // Bytes changed in the store are what counts, not the file's.
    const std::vector<unsigned char> noise = randomBytes(4 * 4096);
    ASSERT_EQ(mem.putmem(4096, int64_t(noise.size()), noise.data()), int64_t(noise.size()));
    EXPECT_EQ(sampleregion(mem, 4096, 5 * 4096, never), ByteClass::random);
}

TEST(RegionSample, UnreadableBytes) {
    TempDir dir;
    const int64_t oldforced = settings.forcedFileSize;
    // A forced size past the end of a short file: the bytes after it cannot be read.
    settings.forcedFileSize = 1 << 16;
    FileStore mem(dir.write("short", std::string(100, 'x')).c_str());
    settings.forcedFileSize = oldforced;
    ASSERT_EQ(mem.filesize, 1 << 16);
    EXPECT_EQ(sampleregion(mem, 8192, 1 << 16, never), ByteClass::unreadable);
}

TEST(OverviewMap, FillsInRedoesChangedRowsAndRescales) {
    TempDir dir;
    // 8 rows of 1 MiB: zeros, text, zeros, random, then zeros.
    const std::string path = sparseFile(dir, 8 * mib,
                                        {{1 * mib, bytesOfText(textOf(mib))}, {3 * mib, randomBytes(mib)}});
    FileStore mem(path.c_str());
    OverviewMap map(mem);
    EXPECT_EQ(picture(map, 8), "????????");
    map.show({mem.filesize, 8});
    ASSERT_TRUE(waitComplete(map));
    EXPECT_EQ(picture(map, 8), " t #    ");

    // Text written over the hole of row 6 sends it back; the others stay.
    const std::string line = textOf(mib);
    ASSERT_EQ(mem.putmem(6 * mib, mib, line.data()), mib);
    ASSERT_TRUE(waitComplete(map));
    EXPECT_EQ(picture(map, 8), " t #  t ");

    // Changes while hidden are done once it shows again.
    map.hide();
    ASSERT_EQ(mem.putmem(0, mib, line.data()), mib);
    map.show({mem.filesize, 8});
    ASSERT_TRUE(waitComplete(map));
    EXPECT_EQ(picture(map, 8), "tt #  t ");

    // Four rows of 2 MiB each.
    map.show({mem.filesize, 4});
    ASSERT_TRUE(waitComplete(map));
    EXPECT_EQ(picture(map, 4), "t. t");
}
