// Block scans, the way the search engines read: every block in turn,
// ascending or descending, served by the read-ahead windows for unchanged
// blocks and by the change tree for changed ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "store/file_store.h"
#include "store_fixture.h"

namespace {

Bytes noise(size_t n, uint32_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = uint8_t(seed >> 16);
    }
    return b;
}

// Checks block b of mem against content; returns false on a mismatch.
bool blockMatches(FileStore& mem, const Bytes& content, int64_t b) {
    Bytes buf(static_cast<size_t>(mem.blocksize));
    int64_t start = b * mem.blocksize;
    int64_t want = std::min<int64_t>(mem.blocksize, int64_t(content.size()) - start);
    return mem.getblock(b, buf.data()) == want &&
           std::equal(buf.begin(), buf.begin() + want, content.begin() + start);
}

TEST(FileStoreScan, BothDirectionsMatchTheContentAcrossWindows) {
    for (int bs : {1, 3, 7, 512, 2048}) {
        SCOPED_TRACE(bs);
        StoreSettings settings(bs);
        TempDir dir;
        // More than one window for every block size, not a multiple of any.
        const size_t size = bs == 1 ? 270001 : 600001;
        Bytes content = noise(size, 7);
        FileStore mem(dir.write("f", content).c_str());
        for (int64_t at : {int64_t(0), int64_t(size / 3), int64_t(size - 5)}) {
            Bytes change = noise(5, uint32_t(at));
            mem.putmem(at, 5, change.data());
            // putmem cuts the change off at the end of the file; so does the copy.
            size_t stored = std::min<size_t>(change.size(), size - size_t(at));
            std::copy(change.begin(), change.begin() + long(stored), content.begin() + at);
        }
        int64_t blocks = (int64_t(size) + bs - 1) / bs;
        for (int64_t b = 0; b < blocks; ++b)
            ASSERT_TRUE(blockMatches(mem, content, b)) << "ascending, block " << b;
        for (int64_t b = blocks - 1; b >= 0; --b)
            ASSERT_TRUE(blockMatches(mem, content, b)) << "descending, block " << b;
        // Two scans interleaved (the user's search and the hit list).
        for (int64_t i = 0; i < blocks; i += 1 + blocks / 5000) {
            ASSERT_TRUE(blockMatches(mem, content, i)) << "interleaved up, block " << i;
            ASSERT_TRUE(blockMatches(mem, content, blocks - 1 - i)) << "interleaved down, block " << i;
        }
    }
}

// A save in the middle of a scan changes the file under the window: the
// rest of the scan must read the saved bytes, not the window's old copy.
TEST(FileStoreScan, SaveDuringAScanIsSeenByTheRestOfIt) {
    StoreSettings settings(512);
    TempDir dir;
    Bytes content = noise(100000, 3);
    FileStore mem(dir.write("f", content).c_str());
    for (int64_t b = 0; b < 20; ++b)
        ASSERT_TRUE(blockMatches(mem, content, b));
    Bytes change(700, 0xEE);
    mem.putmem(30 * 512 + 100, 700, change.data());
    std::copy(change.begin(), change.end(), content.begin() + 30 * 512 + 100);
    ASSERT_EQ(mem.savechanges(), 0);
    for (int64_t b = 20; b < 100000 / 512; ++b)
        ASSERT_TRUE(blockMatches(mem, content, b)) << b;
}

// Another process cuts the file during a scan: no fault, and blocks that
// are gone come back as unreadable (-2) once past the current window.
TEST(FileStoreScan, FileCutByAnotherProcessGivesUnreadableBlocks) {
    StoreSettings settings(512);
    TempDir dir;
    const int64_t size = 2 << 20;
    Bytes content = noise(size_t(size), 11);
    std::string path = dir.write("f", content);
    FileStore mem(path.c_str());
    for (int64_t b = 0; b < 8; ++b)
        ASSERT_TRUE(blockMatches(mem, content, b));
    ASSERT_EQ(truncate(path.c_str(), 4096 * 4), 0);
    Bytes buf(512);
    bool gone = false;
    for (int64_t b = 8; b < size / 512; ++b) {
        int64_t got = mem.getblock(b, buf.data());
        if (got == -2) {
            gone = true;
            continue;
        }
        ASSERT_FALSE(gone) << "block " << b << " readable after an unreadable one";
        ASSERT_EQ(got, 512);
        ASSERT_TRUE(std::equal(buf.begin(), buf.end(), content.begin() + b * 512)) << b;
    }
    EXPECT_TRUE(gone);
}

} // namespace
