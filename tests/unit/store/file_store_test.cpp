// Opening, sizing and the byte and block access of FileStore.
#include "store/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <numeric>

#include "core/pending_message.h"
#include "store_fixture.h"

namespace {

// Fills n bytes so that blocks differ from one another. i * 7 alone repeats after 256 bytes, which
// would make all 2048-byte blocks equal; i / 251 shifts each later stretch, so byte 0 is 0 while
// byte 2048 is 8. A block read from the wrong place therefore fails the comparison.
Bytes counting(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 7 + i / 251);
    return b;
}

TEST(FileStoreOpen, PlainFileGivesItsSizeAndIdentity) {
    StoreSettings settings;
    TempDir dir;
    std::string path = dir.write("f", counting(5000));
    FileStore mem(path.c_str());
    ASSERT_EQ(mem.errorstate, 0);
    EXPECT_EQ(mem.filesize, 5000);
    EXPECT_EQ(mem.origsize, 5000);
    EXPECT_EQ(mem.blocksize, 2048);
    EXPECT_EQ(mem.sectorsize, 1);
    EXPECT_STREQ(mem.name(), path.c_str());
    EXPECT_EQ(mem.namelength(), int(path.size()));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(mem.fileinfo.numberoflinks, 1u);
    EXPECT_EQ(mem.fileinfo.volumeserial, st.st_dev);
    EXPECT_EQ(mem.fileinfo.fileindex, st.st_ino);
    // The nanoseconds count too: changedbyother must notice a file time that differs in nothing
    // else.
    EXPECT_EQ(mem.fileinfo.lastwrite.tv_nsec, st.st_mtim.tv_nsec);
    EXPECT_FALSE(mem.fileinfo.directory);
    EXPECT_EQ(mem.searchflags, 3u);
}

TEST(FileStoreBlocks, FiveThousandBytesMakeThreeBlocks) {
    StoreSettings settings;
    TempDir dir;
    // 5000 = 2 * 2048 + 904, so blocks 0 and 1 are full and block 2 is short.
    Bytes data = counting(5000);
    FileStore mem(dir.write("f", data).c_str());
    Bytes block(2048);
    EXPECT_EQ(mem.getblock(0, block.data()), 2048);
    EXPECT_EQ(mem.getblock(1, block.data()), 2048);
    EXPECT_EQ(Bytes(block.begin(), block.end()), Bytes(data.begin() + 2048, data.begin() + 4096));
    EXPECT_EQ(mem.getblock(2, block.data()), 904);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 904), Bytes(data.begin() + 4096, data.end()));
    // Block 3 would start at 6144, past the end. Block calls answer that with 0, where getmem and
    // putmem give NOTFOUND.
    EXPECT_EQ(mem.getblock(3, block.data()), 0);
    EXPECT_EQ(mem.putblock(3, block.data()), 0);
    // The buffer holds 2048 bytes, but only the 904 inside the content are taken: putblock never
    // lengthens the content.
    EXPECT_EQ(mem.putblock(2, block.data()), 904);
}

TEST(FileStoreBytes, GetmemAndPutmemAtTheEnd) {
    // With 7-byte blocks the 100 bytes end in block 14, which holds just bytes 98 and 99.
    StoreSettings settings(7);
    TempDir dir;
    Bytes data = counting(100);
    FileStore mem(dir.write("f", data).c_str());
    Bytes buf(16, 0xEE);
    // The offset equal to the size is valid for an empty range only. One byte there, or an empty
    // range at 101, is NOTFOUND.
    EXPECT_EQ(mem.getmem(100, 0, buf.data()), 0);
    EXPECT_EQ(mem.getmem(100, 1, buf.data()), NOTFOUND);
    EXPECT_EQ(mem.getmem(101, 0, buf.data()), NOTFOUND);
    EXPECT_EQ(mem.getmem(-1, 1, buf.data()), NOTFOUND);
    // Ten bytes are asked for and three exist, so the count is cut rather than refused. The three
    // also cross a block boundary: 97 ends block 13, 98 and 99 are block 14.
    EXPECT_EQ(mem.getmem(97, 10, buf.data()), 3);
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 3), Bytes(data.begin() + 97, data.end()));

    Bytes ten(10, 0x55);
    // Writes are cut at the end in the same way: one of ten bytes fits at 99 and the size stays
    // 100.
    EXPECT_EQ(mem.putmem(99, 10, ten.data()), 1);
    EXPECT_EQ(mem.filesize, 100);
    EXPECT_EQ(mem.putmem(100, 0, ten.data()), 0);
    EXPECT_EQ(mem.putmem(100, 1, ten.data()), NOTFOUND);
    // Both bytes lie in block 14, of which only byte 99 was written, so the changed block must
    // also carry the file's own byte 98.
    EXPECT_EQ(mem.getmem(98, 5, buf.data()), 2);
    EXPECT_EQ(buf[0], data[98]);
    EXPECT_EQ(buf[1], 0x55);
}

// A forced size longer than the file makes bytes that cannot be read: a
// write that covers whole blocks there succeeds (it never reads), a partial
// one fails and changes nothing.
TEST(FileStoreBytes, WholeBlocksAreWrittenWithoutReading) {
    // The forced 4096 bytes make blocks 0 to 7, but the file ends at 1000, inside block 1. Blocks
    // 2 to 7 have nothing on disk behind them.
    StoreSettings settings(512, 4096);
    TempDir dir;
    FileStore mem(dir.write("f", counting(1000)).c_str());
    ASSERT_EQ(mem.filesize, 4096);
    Bytes block(512, 0x11), buf(512);
    // Offset 2048 is inside filesize, yet block 4 can't be read, and the call must say so instead
    // of returning made-up bytes.
    EXPECT_EQ(mem.getmem(2048, 512, buf.data()), NOTFOUND);
    EXPECT_EQ(mem.putmem(2048, 512, block.data()), 512);
    EXPECT_EQ(mem.changes().size(), 1u);
    EXPECT_EQ(mem.getmem(2048, 512, buf.data()), 512);
    EXPECT_EQ(buf, block);
    // 1536 to 3071 covers exactly blocks 3, 4 and 5. Block 4 is already among the changes, so the
    // count goes from 1 to 3, not to 4.
    EXPECT_EQ(mem.putmem(1536, 1536, Bytes(1536, 0x22).data()), 1536);
    EXPECT_EQ(mem.changes().size(), 3u);

    // Partial: block 7 must be read first and cannot be.
    EXPECT_EQ(mem.putmem(3600, 10, block.data()), NOTFOUND);
    // A write spanning a readable head and an unreadable tail changes nothing.
    EXPECT_EQ(mem.putmem(1000 - 10, 30, block.data()), NOTFOUND);
    // These are the last ten bytes the file really has. They must be the original ones, which
    // shows that the refused write left no part of itself behind.
    EXPECT_EQ(mem.getmem(990, 10, buf.data()), 10);
    Bytes data = counting(1000);
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 10), Bytes(data.begin() + 990, data.end()));
    // -2 means a block inside the content that can't be read, as opposed to 0 for a block past the
    // end.
    EXPECT_EQ(mem.getblock(7, buf.data()), -2);
    // putblock replaces the whole block and so needs no read. Once block 7 is held as a change,
    // the four-byte piece below has something to go into and succeeds too.
    EXPECT_EQ(mem.putblock(7, block.data()), 512);
    EXPECT_EQ(mem.getblock(7, buf.data()), 512);
    EXPECT_EQ(mem.putblockpiece(7 * 512 + 3, 4, "abcd"), 4);
}

TEST(FileStoreBytes, TruncateThenExtendGivesBackTheWrittenBytes) {
    // The cut at 1001 falls on a block boundary for sizes 1 and 7 (143 * 7) and inside a block for
    // 3, 512 and 2048, so both ways of trimming the last block are met.
    for (int bs : {1, 3, 7, 512, 2048}) {
        SCOPED_TRACE(bs);
        StoreSettings settings(bs);
        TempDir dir;
        Bytes data = counting(3000);
        FileStore mem(dir.write("f", data).c_str());
        Bytes fill(3000, 0x5A);
        ASSERT_EQ(mem.putmem(0, 3000, fill.data()), 3000); // every block in the tree
        ASSERT_EQ(mem.truncateto(1001), 0);
        EXPECT_EQ(mem.filesize, 1001);
        Bytes buf(3000);
        // The file on disk still has 3000 bytes, but reads go by the new size, so byte 1001 is
        // gone.
        EXPECT_EQ(mem.getmem(1001, 1, buf.data()), NOTFOUND);
        // extendto only has to raise the size here; the added range is written in full before
        // anything reads it, as an undo would do.
        ASSERT_EQ(mem.extendto(2500), 0);
        Bytes added = counting(1499);
        ASSERT_EQ(mem.putmem(1001, 1499, added.data()), 1499);
        ASSERT_EQ(mem.getmem(0, 2500, buf.data()), 2500);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 1001), Bytes(fill.begin(), fill.begin() + 1001));
        // Leftovers of the cut blocks would show up here as 0x5A.
        EXPECT_EQ(Bytes(buf.begin() + 1001, buf.begin() + 2500), added);
        EXPECT_TRUE(mem.changes().valid());
        // Each call works in one direction: extendto refuses a smaller size and truncateto a
        // larger one, both with -1.
        EXPECT_EQ(mem.extendto(10), -1);
        EXPECT_EQ(mem.truncateto(2501), -1);
    }
}

TEST(FileStoreOpen, ForcedSizeOverridesTheFile) {
    StoreSettings settings(2048, 12345);
    TempDir dir;
    FileStore mem(dir.write("f", counting(100)).c_str());
    EXPECT_EQ(mem.errorstate, 0);
    EXPECT_EQ(mem.filesize, 12345);
    EXPECT_EQ(mem.origsize, 12345);
}

TEST(FileStoreOpen, SpecialFileReportingZeroIsSizedByProbing) {
    StoreSettings settings;
    // Files under /proc report a size of 0 to stat, so the true length is known only by reading to
    // the end. The expected bytes are read separately from the store.
    Bytes expected = readFile("/proc/version");
    ASSERT_FALSE(expected.empty());
    FileStore mem("/proc/version");
    ASSERT_EQ(mem.errorstate, 0);
    EXPECT_EQ(mem.filesize, int64_t(expected.size()));
    Bytes buf(expected.size());
    EXPECT_EQ(mem.getmem(0, int64_t(buf.size()), buf.data()), int64_t(buf.size()));
    EXPECT_EQ(buf, expected);
}

// Bad and odd names: the right errorstate, the right message, no crash and
// no descriptor left open.
TEST(FileStoreOpen, BadInputGivesItsErrorstate) {
    StoreSettings settings;
    TempDir dir;
    std::string empty = dir.write("empty", Bytes{});
    std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string name;
        int errorstate;
        int64_t filesize;
        const char* message; // null: the pending message is not touched
    } cases[] = {
        {dir.path(), 5, 0, nullptr},
        {dir.file("missing"), 9, 0, "No such file or directory"},
        {empty, 0, 0, nullptr},
        {"/dev/zero", 6, INT64_MAX, nullptr}, // readable everywhere: no end
        {"/dev/null", 0, 0, nullptr},
        {fifo, 0, 0, nullptr}, // opening must not wait for a writer
    };
    // Counted once before the loop, so a descriptor left open by any case also shows in the cases
    // after it.
    int before = openDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known text is set first, so that a case with a null message can prove the store did
        // not replace it.
        setPendingMessage("untouched");
        {
            // The inner scope destroys the store before descriptors are counted again.
            FileStore mem(c.name.c_str());
            EXPECT_EQ(mem.errorstate, c.errorstate);
            if (c.errorstate != 5) {
                EXPECT_EQ(mem.filesize, c.filesize);
            }
            EXPECT_STREQ(pendingMessage(), c.message ? c.message : "untouched");
        }
        EXPECT_EQ(openDescriptors(), before);
    }
    clearPendingMessage();
}

// Root reads mode-000 files, so as root the check runs in a child that gave
// up its rights.
TEST(FileStoreOpen, UnreadableFileIsNotOpened) {
    StoreSettings settings;
    TempDir dir;
    std::string path = dir.write("secret", counting(10));
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Returns a code instead of using EXPECT, because it may run in a forked child, whose recorded
    // test failures would never reach the parent.
    auto check = [&]() -> int {
        int before = openDescriptors();
        setPendingMessage("");
        {
            FileStore mem(path.c_str());
            if (mem.errorstate != 9)
                return 1;
        }
        if (std::string(pendingMessage()) != "Permission denied")
            return 2;
        return openDescriptors() == before ? 0 : 3;
    };
    if (geteuid() != 0) {
        EXPECT_EQ(check(), 0);
        return;
    }
    // Empties the stdio buffers so that the child does not start with a copy of output still
    // waiting in the parent.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Exit code 10 stays apart from the 1 to 3 that check returns.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(10);
        // _exit ends the child on the spot, without running the parent's destructors or the rest
        // of the test program in a second process.
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10)
        GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 opened anyway, 2 wrong message, 3 descriptor leaked";
    clearPendingMessage();
}

TEST(FileStoreOpen, ZeroLengthFileIsUsableAndEmpty) {
    StoreSettings settings(3);
    TempDir dir;
    FileStore mem(dir.write("e", Bytes{}).c_str());
    ASSERT_EQ(mem.errorstate, 0);
    Bytes buf(4);
    // In an empty file offset 0 is already the end, so the empty read is valid while one byte,
    // read or written, is NOTFOUND.
    EXPECT_EQ(mem.getmem(0, 0, buf.data()), 0);
    EXPECT_EQ(mem.getmem(0, 1, buf.data()), NOTFOUND);
    EXPECT_EQ(mem.putmem(0, 1, buf.data()), NOTFOUND);
    EXPECT_EQ(mem.getblock(0, buf.data()), 0);
}

// Offsets beyond 4 GiB and block numbers just below 2^31 (with 2-byte blocks
// and with 2048-byte blocks in a 4 TiB sparse file).
TEST(FileStoreBytes, LargeOffsetsInSparseFiles) {
    for (int bs : {2, 2048}) {
        SCOPED_TRACE(bs);
        StoreSettings settings(bs);
        TempDir dir;
        // 2^31 blocks: 4 GiB with 2-byte blocks, 4 TiB with 2048-byte ones. Sparse files make such
        // sizes possible without the disk space.
        const int64_t limit = (int64_t(1) << 31) * bs;
        const int64_t size = limit + 4096;
        std::string path = sparseFile(dir, "sparse", size);
        FileStore mem(path.c_str());
        ASSERT_EQ(mem.filesize, size);
        // The second offset starts in block 2^31 - 3 for both block sizes, just below the limit,
        // and the last one lies in a block numbered above 2^31. Block numbers kept in a signed
        // 32-bit integer would fail there.
        const int64_t offsets[] = {(int64_t(1) << 32) + 7, limit - 2 * bs - 1, size - 5};
        for (int64_t at : offsets) {
            SCOPED_TRACE(at);
            EXPECT_EQ(mem.putmem(at, 5, "\x01\x02\x03\x04\x05"), 5);
        }
        Bytes buf(5);
        for (int64_t at : offsets) {
            ASSERT_EQ(mem.getmem(at, 5, buf.data()), 5);
            EXPECT_EQ(buf, (Bytes{1, 2, 3, 4, 5}));
        }
        ASSERT_EQ(mem.savechanges(), 0);
        for (int64_t at : offsets)
            EXPECT_EQ(readRange(path, at, 5), (Bytes{1, 2, 3, 4, 5}));
        // The start of the file was never written and must still read as the zeros of a hole.
        EXPECT_EQ(readRange(path, 0, 4), Bytes(4, 0));
    }
}

} // namespace
