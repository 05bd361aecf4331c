// Saving, copies, and change detection of FileStore, including saves that
// fail part way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "store/file_store.h"
#include "store_fixture.h"

namespace {

// i / 256 keeps stretches of 256 bytes from being equal, as i * 13 alone repeats there. Another
// salt gives other bytes at the same offsets, so added data can be told from the original.
Bytes pattern(size_t n, uint8_t salt = 0) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 13 + salt + i / 256);
    return b;
}

TEST(FileStoreSave, WritesExactlyTheChangedBytesAndRefreshesTheStore) {
    StoreSettings settings(512);
    TempDir dir;
    Bytes data = pattern(5000);
    std::string path = dir.write("f", data);
    FileStore mem(path.c_str());
    // 1027 is byte 3 of block 2. The second write, at 4999, is in the short block 9 (4608 to
    // 4999), where saving a full 512 bytes would lengthen the file.
    EXPECT_EQ(mem.putmem(1027, 3, "xyz"), 3);
    EXPECT_EQ(mem.putmem(4999, 1, "!"), 1);
    ASSERT_EQ(mem.savechanges(), 0);
    data[1027] = 'x', data[1028] = 'y', data[1029] = 'z', data[4999] = '!';
    EXPECT_EQ(readFile(path), data);
    EXPECT_TRUE(mem.changes().empty());
    EXPECT_EQ(mem.origsize, 5000);
    EXPECT_EQ(mem.changedbyother(), 0);
    Bytes back(5000);
    // With the change tree empty, these bytes can come only from the saved file.
    EXPECT_EQ(mem.getmem(0, 5000, back.data()), 5000);
    EXPECT_EQ(back, data);
}

TEST(FileStoreSave, TruncationShortensTheFileAndExtensionLengthensIt) {
    StoreSettings settings(7);
    TempDir dir;
    Bytes data = pattern(100);
    std::string path = dir.write("f", data);
    FileStore mem(path.c_str());
    // 40 lies inside block 5 of the 7-byte blocks (35 to 41), so the last block becomes a short
    // one.
    ASSERT_EQ(mem.truncateto(40), 0);
    ASSERT_EQ(mem.savechanges(), 0);
    EXPECT_EQ(readFile(path), Bytes(data.begin(), data.begin() + 40));
    // The same store goes on after its save, so the extension has to start from the refreshed size
    // of 40 and not from the 100 bytes first opened.
    ASSERT_EQ(mem.extendto(60), 0);
    Bytes added(20, 0xAB);
    ASSERT_EQ(mem.putmem(40, 20, added.data()), 20);
    ASSERT_EQ(mem.savechanges(), 0);
    Bytes expected(data.begin(), data.begin() + 40);
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(mem.origsize, 60);
}

TEST(FileStoreSave, CopiesWholeContentOrARange) {
    StoreSettings settings(3);
    TempDir dir;
    Bytes data = pattern(50);
    FileStore mem(dir.write("f", data).c_str());
    // With 3-byte blocks the four bytes reach over two of them: 10 and 11 in block 3, 12 and 13 in
    // block 4. The copy must join changed and unchanged blocks.
    mem.putmem(10, 4, "ABCD");
    std::copy_n("ABCD", 4, data.begin() + 10);
    std::string copy = dir.file("copy");
    auto target = [&] { return platform::openFile(copy.c_str(), platform::OpenMode::createAlways); };

    platform::Handle h = target();
    EXPECT_EQ(mem.savetofile(h), 0);
    platform::closeFile(h);
    EXPECT_EQ(readFile(copy), data);

    const struct {
        int64_t start, count;
        // saverange is all or nothing, unlike getmem: 45 + 6 passes the end at 50 and is refused,
        // not cut to 5. An empty range is fine at 50 but not at 51.
        int result;
    } ranges[] = {{0, 50, 0}, {11, 2, 0}, {8, 30, 0}, {50, 0, 0}, {50, 1, -1}, {51, 0, -1}, {45, 6, -1}, {-1, 2, -1}};
    for (auto r : ranges) {
        SCOPED_TRACE(::testing::Message() << r.start << "+" << r.count);
        h = target();
        EXPECT_EQ(mem.saverange(h, r.start, r.count), r.result);
        platform::closeFile(h);
        if (r.result == 0) {
            EXPECT_EQ(readFile(copy), Bytes(data.begin() + r.start, data.begin() + r.start + r.count));
        }
    }
}

TEST(FileStoreSave, RealChangesSeesChangesTypedBack) {
    StoreSettings settings(4);
    TempDir dir;
    Bytes data = pattern(30);
    FileStore mem(dir.write("f", data).c_str());
    EXPECT_EQ(mem.putmem(5, 1, "\x77"), 1);
    EXPECT_EQ(mem.realchanges(), -1);
    EXPECT_FALSE(mem.changes().empty());
    // Puts the file's own byte back. The block is still held as a change, so only a comparison
    // with the disk can tell that nothing differs.
    EXPECT_EQ(mem.putmem(5, 1, &data[5]), 1);
    EXPECT_EQ(mem.realchanges(), 0);
    EXPECT_TRUE(mem.changes().empty());
    // No block is changed now; the shorter size alone has to count as a real change.
    ASSERT_EQ(mem.truncateto(29), 0);
    EXPECT_EQ(mem.realchanges(), -1);
}

TEST(FileStoreSave, UntitledBufferCountsAsOneByteOnDiskAndNeverChangedByOther) {
    StoreSettings settings;
    TempDir dir;
    FileStore mem(dir.write("zero", Bytes{0}).c_str());
    // From here on the name stands for a buffer and not for a file, so the check by name that
    // gives -1 for a missing file must not be applied.
    mem.setname("Untitled1");
    EXPECT_TRUE(mem.untitled());
    EXPECT_EQ(mem.realchanges(), 0);
    EXPECT_EQ(mem.changedbyother(), 0);
}

// What another process can do to the file, and what changedbyother says.
TEST(FileStoreChanged, DetectsTimeThenSizeThenIdentity) {
    StoreSettings settings;
    TempDir dir;
    std::string path = dir.write("f", pattern(100));
    auto setTime = [&](timespec t) {
        timespec times[2] = {t, t};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    FileStore mem(path.c_str());
    // Kept so that the later steps can put the time back and leave size or identity as the only
    // difference.
    const timespec opened = mem.fileinfo.lastwrite;
    EXPECT_EQ(mem.changedbyother(), 0);

    // Only the nanoseconds differ.
    setTime({opened.tv_sec, (opened.tv_nsec + 1) % 1000000000});
    // Same file and same size, so 5 stands for a different time alone.
    EXPECT_EQ(mem.changedbyother(), 5);

    // Appended, time put back: the size tells.
    writeFile(path, pattern(101));
    setTime(opened);
    EXPECT_EQ(mem.changedbyother(), 3);

    // Replaced under the name by a file of the same size and time.
    std::string other = dir.write("g", pattern(100));
    // Both files exist until the rename, so they can't share an index number. With size and time
    // made equal, the identity is all that is left to tell them apart.
    ASSERT_EQ(rename(other.c_str(), path.c_str()), 0);
    setTime(opened);
    EXPECT_EQ(mem.changedbyother(), 4);

    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(mem.changedbyother(), -1);
}

// A save whose open for writing fails keeps every change and reading works.
TEST(FileStoreSave, FileGoneKeepsEveryChange) {
    StoreSettings settings(16);
    TempDir dir;
    Bytes data = pattern(100);
    std::string path = dir.write("f", data);
    FileStore mem(path.c_str());
    mem.putmem(20, 3, "abc");
    std::copy_n("abc", 3, data.begin() + 20);
    // Unlinking removes just the name. The store's open file stays readable, but the save, which
    // opens by name, finds nothing and reports ENOENT.
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(mem.savechanges(), saveFailed);
    EXPECT_EQ(mem.errorstate, ENOENT);
    EXPECT_EQ(mem.changes().size(), 1u);
    Bytes back(100);
    // The result joins the changed block 1 (bytes 16 to 31) with blocks still read from the
    // unlinked file.
    EXPECT_EQ(mem.getmem(0, 100, back.data()), 100);
    EXPECT_EQ(back, data);
}

// The name is given to another file between the open and the save: nothing
// is written to either, every change is kept, and the store goes on reading
// the file it opened.
TEST(FileStoreSave, NameHoldingAnotherFileIsRefused) {
    StoreSettings settings(4);
    const struct {
        const char* what;
        bool link;
    } cases[] = {{"a symbolic link", true}, {"a file renamed over it", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // All the texts are 8 bytes long, so the size can't give the other file away.
        std::string path = dir.write("f", "ORIGINAL");
        std::string other = dir.write("other", "ANOTHER!");
        FileStore mem(path.c_str());
        ASSERT_EQ(mem.putmem(0, 1, "X"), 1);
        // The replacement is built under a second name and moved over the first in one step, so
        // path always names some file.
        std::string swap = dir.file("swap");
        if (c.link)
            ASSERT_EQ(symlink(other.c_str(), swap.c_str()), 0);
        else
            writeFile(swap, bytesOf("REPLACED"));
        ASSERT_EQ(rename(swap.c_str(), path.c_str()), 0);

        EXPECT_EQ(mem.savechanges(), saveNotTheFile);
        EXPECT_EQ(readFile(other), bytesOf("ANOTHER!"));
        // Reading through the link gives the other file's text, so an accidental write through the
        // link would show here as well.
        EXPECT_EQ(readFile(path), bytesOf(c.link ? "ANOTHER!" : "REPLACED"));
        EXPECT_EQ(mem.changes().size(), 1u);
        char back[8];
        EXPECT_EQ(mem.getmem(0, 8, back), 8);
        // X is the kept change and the rest comes from the file first opened; bytes of the new
        // file under the name would read differently.
        EXPECT_EQ(std::string(back, 8), "XRIGINAL");
        EXPECT_NE(mem.changedbyother(), 0) << "still another file under the name";
    }
}

// Runs body in a child process and returns its exit status (0 = passed),
// so that resource limits and signal settings never leak into the tests.
template <class Body> int inChild(Body body) {
    // Flushed before the fork so that the child holds no copy of the parent's unwritten output.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal becomes 100 plus its number, for example 109 for signal 9, which can't be
    // mistaken for one of the small codes that body returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// The file may not grow beyond a limit: the save fails in the middle of the
// extension, reports EFBIG, keeps every block; once the limit is gone, a
// second save writes the right bytes.
TEST(FileStoreSave, FailingPartWayKeepsTheChangesForALaterSave) {
    StoreSettings settings(2048);
    TempDir dir;
    Bytes data = pattern(8000);
    std::string path = dir.write("f", data);
    int status = inChild([&]() -> int {
        FileStore mem(path.c_str());
        Bytes model = data;
        mem.putmem(100, 1, "#");
        model[100] = '#';
        Bytes added = pattern(6000, 99);
        // The added range starts inside block 3 (6144 to 8191) and ends inside block 6, so with
        // the edit at 100 the tree holds block 0 and blocks 3 to 6.
        if (mem.extendto(14000) != 0 || mem.putmem(8000, 6000, added.data()) != 6000)
            return 1;
        model.insert(model.end(), added.begin(), added.end());
        size_t blocks = mem.changes().size();

        // By default this signal kills the process when a write passes the limit. Ignored, it lets
        // the write fail with EFBIG, which the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 10000 is past the old end of 8000 but inside block 4, so part of the save can succeed
        // first. Only the soft limit is lowered; the hard one stays unlimited, so that it can be
        // raised again below.
        rlimit limit{10000, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        if (mem.savechanges() != saveFailed || mem.errorstate != EFBIG)
            return 3;
        if (mem.changes().size() != blocks || mem.filesize != 14000)
            return 4;
        // The file may be partly written by now, but what the store shows must still equal the
        // model byte for byte.
        Bytes back(14000);
        if (mem.getmem(0, 14000, back.data()) != 14000 || back != model)
            return 5;

        limit.rlim_cur = RLIM_INFINITY;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 6;
        // The second save has to work from the kept blocks, whatever the first one had already put
        // into the file.
        if (mem.savechanges() != 0 || !mem.changes().empty())
            return 7;
        return readFile(path) == model ? 0 : 8;
    });
    EXPECT_EQ(status, 0) << "1 set-up, 3 no failure reported, 4 blocks lost, 5 content changed, "
                            "7 second save failed, 8 wrong file content";
}

TEST(FileStoreMemory, SmallChangesAlwaysFitHugeOnesNever) {
    // Checks the two ends of the rule only, small values against 2^60; where between them the
    // answer changes is not tested.
    EXPECT_TRUE(memoryrule(0));
    EXPECT_TRUE(memoryrule(337953));
    EXPECT_FALSE(memoryrule(int64_t(1) << 60));
    EXPECT_GT(platform::freePhysicalMemory(), 0);
}

} // namespace
