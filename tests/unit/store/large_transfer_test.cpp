// Reads and writes large enough to be split over several threads: the pieces
// meet at block boundaries, so every byte lands once and in its place, with
// changed blocks among unchanged ones and ranges that start and end inside a
// block.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "store/file_store.h"
#include "store_fixture.h"

namespace {

Bytes randomBytes(std::mt19937_64& rng, int64_t n) {
    Bytes b(static_cast<size_t>(n));
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

TEST(LargeTransfers, SplitWritesAndReadsMatchAPlainCopy) {
    for (int blocksize : {2048, 4099}) {
        SCOPED_TRACE(blocksize);
        StoreSettings settings(blocksize);
        TempDir dir;
        std::mt19937_64 rng(blocksize);
        Bytes content = randomBytes(rng, widefillbytes + 3 * widefillbytes / 2 + 5);
        const std::string path = dir.write("big", content);
        FileStore mem(path.c_str());
        ASSERT_EQ(mem.errorstate, 0);

        // A few changed blocks first, so that the large write meets both kinds.
        for (int64_t at : {int64_t(5), widefillbytes / 3, widefillbytes + 17}) {
            const Bytes small = randomBytes(rng, 100);
            ASSERT_EQ(mem.putmem(at, 100, small.data()), 100);
            std::copy(small.begin(), small.end(), content.begin() + at);
        }
        const int64_t at = 3 * blocksize / 2, n = widefillbytes + widefillbytes / 2 + 11;
        const Bytes big = randomBytes(rng, n);
        ASSERT_EQ(mem.putmem(at, n, big.data()), n);
        std::copy(big.begin(), big.end(), content.begin() + at);
        ASSERT_TRUE(mem.changes().valid());

        for (int64_t from : {int64_t(0), int64_t(1), at + 3}) {
            SCOPED_TRACE(from);
            const int64_t count = int64_t(content.size()) - from + 9;  // cut at the end
            Bytes got(static_cast<size_t>(count), 0xEE);
            ASSERT_EQ(mem.getmemwide(from, count, got.data()), int64_t(content.size()) - from);
            ASSERT_TRUE(std::equal(content.begin() + from, content.end(), got.begin()));
        }
        Bytes one(1);
        EXPECT_EQ(mem.getmemwide(int64_t(content.size()), 1, one.data()), NOTFOUND);
        EXPECT_EQ(mem.getmemwide(int64_t(content.size()), 0, one.data()), 0);
    }
}

// A file that ends before the size the store was told: a large read of it
// fails rather than giving bytes never read.
TEST(LargeTransfers, SplitReadPastTheDataFails) {
    TempDir dir;
    const std::string path = dir.write("short", Bytes(static_cast<size_t>(widefillbytes), 'x'));
    StoreSettings settings(2048, 2 * widefillbytes);
    FileStore mem(path.c_str());
    ASSERT_EQ(mem.filesize, 2 * widefillbytes);
    Bytes got(static_cast<size_t>(2 * widefillbytes));
    EXPECT_EQ(mem.getmemwide(0, 2 * widefillbytes, got.data()), NOTFOUND);
}

} // namespace
