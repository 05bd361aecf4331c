// Random operations on a real file, checked byte for byte against a plain
// in-memory copy, with block sizes that do and do not divide the file; the
// change tree's red-black shape is checked after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "store/file_store.h"
#include "store_fixture.h"

namespace {

// Runs each random operation on the store and on plain vectors side by side. content is what the
// store must show, disk what the file itself must hold; edits touch content alone, and save brings
// the two together. An operation works out the expected result from the vectors before or beside
// the call and then compares.
class StoreModel {
  public:
    StoreModel(const TempDir& dir, uint64_t seed, int64_t initial)
        : rng(seed), path(dir.file("model")), copypath(dir.file("copy")) {
        content = randomBytes(initial);
        disk = content;
        writeFile(path, content);
        // No store exists yet, so this first call skips the save and just opens the file written
        // above.
        reopen();
    }

    void step() {
        // The roll is a percentage and each bound ends a branch's share: 25 to 44 gives getmem 20
        // in 100, and the final else adds the roll 99 to it. Reopening is kept rare, because it
        // saves and so empties the change tree.
        int op = pick(0, 99);
        if (op < 25)
            putmem();
        else if (op < 45)
            getmem();
        else if (op < 55)
            getblock();
        else if (op < 62)
            putblock();
        else if (op < 68)
            putblockpiece();
        else if (op < 76)
            truncate();
        else if (op < 84)
            extend();
        else if (op < 87)
            save();
        else if (op < 90)
            realchanges();
        else if (op < 93)
            saverange();
        else if (op < 95)
            savetofile();
        else if (op < 96)
            reopen();
        else if (op < 97)
            stretch();
        else if (op < 98)
            getondisk();
        else if (op < 99)
            putdisk();
        else
            getmem();
        // A failed ASSERT inside an operation returns from that operation only, so these checks
        // run after it in any case.
        ASSERT_TRUE(mem->changes().valid());
        ASSERT_EQ(mem->filesize, int64_t(content.size()));
    }

    void checkAll() {
        Bytes all(content.size());
        ASSERT_EQ(mem->getmem(0, int64_t(all.size()), all.data()), int64_t(all.size()));
        ASSERT_EQ(all, content);
    }

  private:
    int64_t pick(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); }
    Bytes randomBytes(int64_t n) {
        Bytes b(static_cast<size_t>(n));
        for (auto& x : b)
            x = uint8_t(rng());
        return b;
    }
    int64_t size() const { return int64_t(content.size()); }
    int64_t bs() const { return mem->blocksize; }
    // An offset mostly inside the content, sometimes at or beyond its end.
    int64_t offset() { return pick(0, size() + 2); }
    // Up to three blocks and five bytes, so that ranges can cover whole blocks between two partial
    // ones; 0 is included.
    int64_t count() { return pick(0, 3 * bs() + 5); }
    // What getmem and putmem must return for [a, a + n).
    int64_t expected(int64_t a, int64_t n) const {
        // With a size of 100: (100, 0) gives 0, (100, 1) and (101, 0) give NOTFOUND, and (98, 5)
        // is cut to 2.
        if (a >= size())
            return n == 0 && a == size() ? 0 : NOTFOUND;
        return std::min(n, size() - a);
    }

    void putmem() {
        int64_t a = offset(), n = count();
        Bytes src = randomBytes(n);
        int64_t want = expected(a, n);
        ASSERT_EQ(mem->putmem(a, n, src.data()), want) << a << " " << n;
        if (want != NOTFOUND)
            std::copy_n(src.begin(), want, content.begin() + a);
    }
    void getmem() {
        int64_t a = offset(), n = count();
        // One byte more than asked for, so the buffer is not empty when n is 0.
        Bytes buf(size_t(n) + 1);
        int64_t want = expected(a, n);
        ASSERT_EQ(mem->getmem(a, n, buf.data()), want) << a << " " << n;
        if (want != NOTFOUND && want > 0) {
            ASSERT_TRUE(std::equal(buf.begin(), buf.begin() + want, content.begin() + a)) << a << " " << n;
        }
    }
    void getblock() {
        // The highest pick starts past the end. With 100 bytes in blocks of 7, block 14 starts at
        // 98 and has 2 bytes, while block 15 would start at 105 and must give 0.
        int64_t b = pick(0, size() / bs() + 1), start = b * bs();
        Bytes buf(static_cast<size_t>(bs()));
        int64_t want = start >= size() ? 0 : std::min(bs(), size() - start);
        ASSERT_EQ(mem->getblock(b, buf.data()), want);
        // The min keeps the iterator inside content when the block starts past the end; nothing is
        // compared then, but forming the iterator would already be invalid.
        ASSERT_TRUE(std::equal(buf.begin(), buf.begin() + want, content.begin() + std::min(start, size())));
    }
    void putblock() {
        int64_t b = pick(0, size() / bs() + 1), start = b * bs();
        Bytes src = randomBytes(bs());
        int64_t want = start >= size() ? 0 : std::min(bs(), size() - start);
        ASSERT_EQ(mem->putblock(b, src.data()), want);
        std::copy_n(src.begin(), want, content.begin() + std::min(start, size()));
    }
    void putblockpiece() {
        // Empty content has no offset to pick: the range 0 to -1 is not allowed for the
        // distribution.
        if (size() == 0)
            return;
        int64_t a = pick(0, size() - 1);
        // A piece must stay inside one block and inside the content. With 7-byte blocks and 100
        // bytes, a = 96 is the sixth byte of its block and leaves room for 2.
        int64_t room = std::min(bs() - a % bs(), size() - a);
        int64_t n = pick(0, room);
        Bytes src = randomBytes(n);
        ASSERT_EQ(mem->putblockpiece(a, n, src.data()), n);
        std::copy_n(src.begin(), n, content.begin() + a);
    }
    void truncate() {
        int64_t n = pick(0, size());
        ASSERT_EQ(mem->truncateto(n), 0);
        content.resize(size_t(n));
    }
    // Extend as undo does: raise the size, then write the whole added range.
    void extend() {
        // n may equal the old size; extending by nothing must succeed as well.
        int64_t old = size(), n = pick(old, old + 3 * bs() + 5);
        ASSERT_EQ(mem->extendto(n), 0);
        Bytes added = randomBytes(n - old);
        ASSERT_EQ(mem->putmem(old, n - old, added.data()), n - old);
        content.insert(content.end(), added.begin(), added.end());
    }
    // The stretch at a random offset: every block of it changed, or none,
    // and the block after it (inside the range asked for) the other way.
    void stretch() {
        int64_t a = offset(), n = count();
        bool ondisk = false;
        const int64_t got = mem->stretch(a, n, &ondisk);
        if (a >= size() || n == 0) {
            ASSERT_EQ(got, 0);
            return;
        }
        ASSERT_GT(got, 0);
        ASSERT_LE(got, std::min(n, size() - a));
        // find gives null for a block that was not changed, so each block touched must agree with
        // ondisk. With 7-byte blocks, a = 10 and only block 3 changed, the stretch is 11 bytes
        // long, over blocks 1 and 2.
        for (int64_t b = a / bs(); b <= (a + got - 1) / bs(); ++b)
            ASSERT_EQ(mem->changes().find(b) == nullptr, ondisk) << b;
        // Stopping early is right only at a block boundary where the next block is of the other
        // kind; otherwise the stretch was told too short.
        if (got < std::min(n, size() - a)) {
            ASSERT_EQ((a + got) % bs(), 0);
            ASSERT_NE(mem->changes().find((a + got) / bs()) == nullptr, ondisk);
        }
    }
    // The file's own bytes, whatever the changes hold.
    void getondisk() {
        if (disk.empty())
            return;
        // Bounded by disk, not by size(): after a truncation the file still has the bytes that the
        // content lost.
        int64_t a = pick(0, int64_t(disk.size()) - 1), n = pick(1, int64_t(disk.size()) - a);
        Bytes buf(size_t(n) + 1);
        ASSERT_EQ(mem->getondisk(a, n, buf.data()), n);
        ASSERT_TRUE(std::equal(buf.begin(), buf.begin() + n, disk.begin() + a));
    }
    void putdisk() {
        // Only offsets that exist in both can be put back: an extension has no bytes in the file,
        // and a truncated tail has no place in the content.
        const int64_t both = std::min(size(), int64_t(disk.size()));
        if (both == 0) {
            ASSERT_EQ(mem->putdisk(0, 1), NOTFOUND);
            return;
        }
        int64_t a = pick(0, both - 1), n = pick(1, both - a);
        ASSERT_EQ(mem->putdisk(a, n), n);
        std::copy_n(disk.begin() + a, n, content.begin() + a);
        // At the end of the content there is nothing to restore, even when the file on disk is
        // longer.
        ASSERT_EQ(mem->putdisk(size(), 1), NOTFOUND);
    }
    void save() {
        ASSERT_EQ(mem->savechanges(), 0);
        disk = content;
        ASSERT_TRUE(mem->changes().empty());
        ASSERT_EQ(mem->origsize, size());
        ASSERT_EQ(readFile(path), content);
        // The save itself alters the file's time and perhaps its size. The store must take these
        // over, or its own save would look like someone else's.
        ASSERT_EQ(mem->changedbyother(), 0);
    }
    void realchanges() {
        // Compares with the file as it is now. If nothing differs, realchanges must also drop the
        // blocks it holds; if something does, it answers -1.
        bool same = readFile(path) == content;
        ASSERT_EQ(mem->realchanges(), same ? 0 : -1);
        if (same) {
            ASSERT_TRUE(mem->changes().empty());
        }
    }
    void saverange() {
        // The range is kept inside the content because saverange refuses one that runs past the
        // end instead of cutting it.
        int64_t a = pick(0, size()), n = pick(0, size() - a);
        // The copy is created anew each time, so a longer one from an earlier step can't leave its
        // tail behind.
        platform::Handle h = platform::openFile(copypath.c_str(), platform::OpenMode::createAlways);
        ASSERT_NE(h, platform::invalidHandle);
        ASSERT_EQ(mem->saverange(h, a, n), 0) << a << " " << n;
        platform::closeFile(h);
        ASSERT_EQ(readFile(copypath), Bytes(content.begin() + a, content.begin() + a + n));
    }
    void savetofile() {
        platform::Handle h = platform::openFile(copypath.c_str(), platform::OpenMode::createAlways);
        ASSERT_EQ(mem->savetofile(h), 0);
        platform::closeFile(h);
        ASSERT_EQ(readFile(copypath), content);
    }
    // Save, then open the file again in a fresh store.
    void reopen() {
        // Changes live only in the store, so dropping it unsaved would leave the file behind
        // content.
        if (mem)
            save();
        // Destroys the old store before the new one opens the same file.
        mem.reset();
        mem = std::make_unique<FileStore>(path.c_str());
        ASSERT_EQ(mem->errorstate, 0);
        ASSERT_EQ(mem->filesize, size());
    }

    std::mt19937_64 rng;
    std::string path, copypath;
    Bytes content;
    Bytes disk;  // the file as the last open or save left it
    std::unique_ptr<FileStore> mem;
};

TEST(FileStoreModel, RandomOperationsMatchAPlainCopy) {
    const struct {
        int blocksize;
        // Most sizes leave a short last block: 6145 is three blocks of 2048 and one byte. The last
        // run starts from an empty file.
        int64_t initial;
    } runs[] = {{1, 97}, {3, 1000}, {7, 2000}, {512, 5000}, {2048, 5000}, {2048, 6145}, {512, 0}};
    for (auto run : runs) {
        SCOPED_TRACE(::testing::Message() << "blocksize " << run.blocksize << ", size " << run.initial);
        StoreSettings settings(run.blocksize);
        TempDir dir;
        // The seed is fixed for each block size, so a failure comes back at the same step.
        StoreModel model(dir, 20261222 + run.blocksize, run.initial);
        for (int i = 0; i < 1500; ++i) {
            SCOPED_TRACE(i);
            // A fatal failure only returns from step. Without this check the loop would go on with
            // a store and a model that no longer match.
            ASSERT_NO_FATAL_FAILURE(model.step());
        }
        model.checkAll();
    }
}

} // namespace
