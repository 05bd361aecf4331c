// A reading thread scans the store block by block while this thread edits,
// saves and clears changes. Every block is written whole with one value, so
// a reader that ever saw a half-inserted node or a freed buffer would see a
// block of mixed bytes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "store/file_store.h"
#include "store_fixture.h"

namespace {

TEST(FileStoreThreads, ScansNeverSeeTornBlocks) {
    StoreSettings settings(512);
    TempDir dir;
    const int blocks = 64;
    std::string path = dir.write("f", Bytes(blocks * 512, 0));
    FileStore mem(path.c_str());
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, scans{0};

    std::thread reader([&] {
        Bytes block(512);
        while (!done) {
            bool up = scans % 2 == 0;
            for (int i = 0; i < blocks; ++i) {
                int b = up ? i : blocks - 1 - i;
                if (mem.getblock(b, block.data()) != 512) {
                    ++torn;
                    continue;
                }
                for (uint8_t x : block)
                    if (x != block[0]) {
                        ++torn;
                        break;
                    }
            }
            ++scans;
        }
    });
    Bytes fill(512);
    for (int round = 1; round <= 200; ++round) {
        std::fill(fill.begin(), fill.end(), uint8_t(round));
        mem.putblock(round % blocks, fill.data());
        Bytes span(3 * 512, uint8_t(round));
        mem.putmem((round * 7 % (blocks - 3)) * 512, int64_t(span.size()), span.data());
        if (round % 50 == 0)
            ASSERT_EQ(mem.savechanges(), 0);
        else if (round % 23 == 0)
            mem.realchanges();
    }
    while (scans < 4)
        std::this_thread::yield();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
