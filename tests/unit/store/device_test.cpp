// Real block devices: loop devices over files in a temporary directory, with
// 512- and 4096-byte sectors. They need root and loop support; otherwise the
// tests are skipped with the reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/loop_device.h"
#include "store/file_store.h"
#include "store_fixture.h"

namespace {

Bytes pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 31 + i / 4096);
    return b;
}

class LoopDeviceTest : public ::testing::TestWithParam<int> {};

TEST_P(LoopDeviceTest, SizedFromItsLengthEditedUnalignedAndSaved) {
    const int sector = GetParam();
    StoreSettings settings(2048);
    TempDir dir;
    const size_t size = 1 << 20;
    Bytes data = pattern(size);
    std::string backing = dir.write("disk.img", data);
    LoopDevice loop(backing, sector);
    if (loop.path().empty())
        GTEST_SKIP() << loop.reason;

    // An edit that crosses a block boundary at an odd offset.
    const int64_t at = 3 * 4096 - 3;
    const Bytes edit = {'z', 'u', 'b', '!', '!', '?', 0};
    {
        FileStore mem(loop.path().c_str());
        ASSERT_EQ(mem.errorstate, 0);
        EXPECT_TRUE(mem.fileinfo.device);
        EXPECT_EQ(mem.sectorsize, sector);
        EXPECT_EQ(mem.blocksize % sector, 0);
        EXPECT_EQ(mem.blocksize, std::max(2048, sector));
        EXPECT_EQ(mem.filesize, int64_t(size));

        Bytes got(100);
        ASSERT_EQ(mem.getmem(at - 50, 100, got.data()), 100);
        EXPECT_EQ(got, Bytes(data.begin() + at - 50, data.begin() + at + 50));
        // A whole scan in both directions, in whole aligned sectors.
        Bytes block(static_cast<size_t>(mem.blocksize));
        int64_t blocks = int64_t(size) / mem.blocksize;
        for (int64_t i = 0; i < 2 * blocks; ++i) {
            int64_t b = i < blocks ? i : 2 * blocks - 1 - i;
            ASSERT_EQ(mem.getblock(b, block.data()), mem.blocksize) << b;
            ASSERT_TRUE(std::equal(block.begin(), block.end(), data.begin() + b * mem.blocksize)) << b;
        }

        ASSERT_EQ(mem.putmem(at, int64_t(edit.size()), edit.data()), int64_t(edit.size()));
        ASSERT_EQ(mem.savechanges(), 0);
        EXPECT_EQ(mem.getmem(at, int64_t(edit.size()), got.data()), int64_t(edit.size()));
        EXPECT_EQ(Bytes(got.begin(), got.begin() + int64_t(edit.size())), edit);
    }
    loop.detach();
    Bytes after = readFile(backing);
    ASSERT_EQ(after.size(), size);
    std::copy(edit.begin(), edit.end(), data.begin() + at);
    size_t differing = 0;
    for (size_t i = 0; i < size; ++i)
        differing += after[i] != data[i];
    EXPECT_EQ(differing, 0u) << "bytes outside the edit changed, or the edit is missing";
}

TEST_P(LoopDeviceTest, AlwaysTestSizeConfirmsTheLengthByProbing) {
    const int sector = GetParam();
    StoreSettings settings(1, 0, true);
    TempDir dir;
    std::string backing = dir.write("disk.img", pattern(64 * 4096));
    LoopDevice loop(backing, sector);
    if (loop.path().empty())
        GTEST_SKIP() << loop.reason;
    FileStore mem(loop.path().c_str());
    ASSERT_EQ(mem.errorstate, 0);
    EXPECT_EQ(mem.blocksize, sector); // -b 1 rounded up to a whole sector
    EXPECT_EQ(mem.filesize, 64 * 4096);
}

INSTANTIATE_TEST_SUITE_P(SectorSizes, LoopDeviceTest, ::testing::Values(512, 4096));

// A loop device with nothing attached has no data: it opens as an empty
// device, without error, and without leaking its descriptor.
TEST(LoopDeviceEmpty, UnattachedDeviceOpensEmpty) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to find a free loop device";
    std::string free;
    if (!runProgram({"losetup", "-f"}, &free) || free.empty())
        GTEST_SKIP() << "no free loop device (no loop support here?)";
    StoreSettings settings;
    // Other tests running in parallel may take the device meanwhile.
    auto attached = [&] {
        int fd = open(free.c_str(), O_RDONLY | O_CLOEXEC);
        loop_info64 info{};
        bool bound = fd >= 0 && ioctl(fd, LOOP_GET_STATUS64, &info) == 0;
        if (fd >= 0)
            close(fd);
        return bound;
    };
    int before = openDescriptors();
    {
        FileStore mem(free.c_str());
        if (mem.errorstate == 9)
            GTEST_SKIP() << free << " cannot be opened here";
        if (attached())
            GTEST_SKIP() << free << " was attached by another test meanwhile";
        EXPECT_EQ(mem.errorstate, 0);
        EXPECT_EQ(mem.filesize, 0);
        Bytes b(1);
        EXPECT_EQ(mem.getmem(0, 1, b.data()), NOTFOUND);
    }
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
