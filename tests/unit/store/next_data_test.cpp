// FileStore::nextdata: where the content may hold bytes other than zero, from
// the holes of a sparse file and the changed blocks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "harness/temp_dir.h"
#include "store/file_store.h"
#include "store_fixture.h"

namespace {

// A sparse file of size bytes with text at each offset in at.
std::string sparseFile(const TempDir& dir, int64_t size, std::initializer_list<int64_t> at) {
    const std::string path = dir.file("sparse");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    for (int64_t a : at)
        EXPECT_EQ(::pwrite(fd, "data", 4, a), 4);
    ::close(fd);
    return path;
}

} // namespace

TEST(NextData, HolesChangedBlocksAndTheEnd) {
    StoreSettings s;
    TempDir dir;
    const int64_t mib = 1 << 20;
    FileStore mem(sparseFile(dir, 64 * mib, {8 * mib, 40 * mib}).c_str());
    ASSERT_EQ(mem.errorstate, 0);
    const int64_t first = mem.nextdata(0);
    if (first == 0)
        GTEST_SKIP() << "the file system of " << dir.path() << " does not tell holes";
    // The system tells holes in its own blocks: data is found at or before
    // the byte written, never after it.
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 8 * mib);
    EXPECT_EQ(mem.nextdata(8 * mib), 8 * mib);
    const int64_t second = mem.nextdata(9 * mib);
    EXPECT_GT(second, 9 * mib);
    EXPECT_LE(second, 40 * mib);
    // Only holes after the last data: the end of the content.
    EXPECT_EQ(mem.nextdata(41 * mib), 64 * mib);
    EXPECT_EQ(mem.nextdata(64 * mib), 64 * mib);

    // A block written in a hole holds data as far as the store is concerned.
    const int64_t changed = 20 * mib + 100;
    ASSERT_EQ(mem.putmem(changed, 4, "edit"), 4);
    const int64_t blockstart = changed - changed % mem.blocksize;
    EXPECT_EQ(mem.nextdata(9 * mib), std::min(second, blockstart));
    EXPECT_EQ(mem.nextdata(blockstart + 1), blockstart + 1);
    EXPECT_EQ(mem.nextdata(60 * mib), 64 * mib);
}

TEST(NextData, TellsEveryChange) {
    StoreSettings s(16);
    TempDir dir;
    FileStore mem(dir.write("f", std::string(100, 'a')).c_str());
    std::vector<std::pair<int64_t, int64_t>> told;
    mem.watchchanges([&](int64_t offset, int64_t count) { told.emplace_back(offset, count); });
    mem.putmem(10, 5, "bytes");
    std::vector<unsigned char> block(16, 'b');
    mem.putblock(2, block.data());
    mem.putblockpiece(70, 3, "xyz");
    mem.truncateto(50);
    mem.extendto(80);
    const std::vector<std::pair<int64_t, int64_t>> expected = {{10, 5}, {32, 16}, {70, 3}, {50, 50}, {50, 30}};
    EXPECT_EQ(told, expected);
    mem.watchchanges(nullptr);
    mem.putmem(0, 1, "c");
    EXPECT_EQ(told.size(), expected.size());
}
