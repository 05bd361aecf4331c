// ChangedBytes against a plain model: after random changes of the store, of
// the screen copy (typing) and saves, every shown byte is marked exactly
// when it differs from the file on disk at its offset or lies past its size.
#include "editor/changed_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/settings.h"
#include "harness/temp_dir.h"
#include "store/file_store.h"

namespace {

class BlockSize {
  public:
    explicit BlockSize(int n) { settings.diskBlockSize = n; }
    ~BlockSize() { settings.diskBlockSize = old; }

  private:
    int old = settings.diskBlockSize;
};

// The screen copy of an editor: the bytes at start as the store has them.
struct Screen {
    int64_t start = 0;
    Bytes bytes;
    ChangedBytes::Shown shown() const { return {start, bytes.data(), int64_t(bytes.size())}; }
};

Screen load(FileStore& mem, ChangedBytes& marks, int64_t start, int64_t length) {
    Screen s;
    s.start = start;
    s.bytes.resize(size_t(std::max<int64_t>(0, std::min(length, mem.filesize - start))));
    if (!s.bytes.empty()) {
        EXPECT_EQ(mem.getmem(start, int64_t(s.bytes.size()), s.bytes.data()), int64_t(s.bytes.size()));
    }
    marks.reloaded();
    return s;
}

void expectMarks(ChangedBytes& marks, const Screen& s, const Bytes& disk) {
    for (size_t i = 0; i < s.bytes.size(); i++) {
        const size_t at = size_t(s.start) + i;
        const bool differs = at >= disk.size() || disk[at] != s.bytes[i];
        ASSERT_EQ(marks.differs(s.shown(), int64_t(i), 1), differs) << "offset " << at;
    }
}

TEST(ChangedBytes, MarksWhatDiffersFromTheDisk) {
    for (int block : {1, 3, 7, 2048}) {
        SCOPED_TRACE("block size " + std::to_string(block));
        BlockSize size(block);
        std::mt19937 random(1234);
        auto below = [&](int64_t n) { return int64_t(random() % uint64_t(std::max<int64_t>(n, 1))); };
        Bytes disk(100);
        for (auto& b : disk)
            b = uint8_t(random() % 4);  // few values: many bytes are written back unchanged
        TempDir dir;
        const std::string path = dir.write("f", disk);
        FileStore mem(path.c_str());
        ChangedBytes marks(mem);
        Screen s = load(mem, marks, 0, 30);
        for (int step = 0; step < 400; step++) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int kind = int(below(10));
            if (kind < 4) {
                // Typing into the screen copy.
                if (s.bytes.empty())
                    continue;
                const int64_t o = below(int64_t(s.bytes.size()));
                s.bytes[size_t(o)] = uint8_t(below(4));
                marks.written(s.shown(), o, 1);
                if (below(3) == 0)
                    marks.invalidate();  // the window drawn whole, the typed bytes not in the store yet
            } else {
                // The copy reaches the store (as before a move), then a change
                // of the store, and the copy is read again somewhere.
                if (!s.bytes.empty())
                    mem.putmem(s.start, int64_t(s.bytes.size()), s.bytes.data());
                if (kind < 7) {
                    Bytes put(size_t(1 + below(12)));
                    for (auto& b : put)
                        b = uint8_t(below(4));
                    mem.putmem(below(mem.filesize), int64_t(put.size()), put.data());
                } else if (kind == 7 && mem.filesize < 140) {
                    const int64_t old = mem.filesize;
                    const Bytes zeros(5, 0);
                    ASSERT_EQ(mem.extendto(old + 5), 0);
                    mem.putmem(old, 5, zeros.data());
                } else if (kind == 8 && mem.filesize > 60) {
                    mem.truncateto(mem.filesize - below(10));
                } else if (kind == 9 && below(4) == 0) {
                    ASSERT_EQ(mem.savechanges(), 0);
                    disk = readFile(path);
                }
                s = load(mem, marks, below(mem.filesize), 1 + below(40));
            }
            expectMarks(marks, s, disk);
        }
    }
}

TEST(ChangedBytes, ASaveLeavesTheMarksOutdated) {
    TempDir dir;
    const std::string path = dir.write("f", Bytes{1, 2, 3, 4});
    FileStore mem(path.c_str());
    ChangedBytes marks(mem);
    Screen s = load(mem, marks, 0, 4);
    EXPECT_FALSE(marks.differs(s.shown(), 0, 4));
    s.bytes[1] = 9;
    marks.written(s.shown(), 1, 1);
    EXPECT_TRUE(marks.differs(s.shown(), 0, 4));
    EXPECT_FALSE(marks.outdated(s.shown()));
    mem.putmem(0, 4, s.bytes.data());
    ASSERT_EQ(mem.savechanges(), 0);
    // The window must be drawn again: nothing differs any more.
    EXPECT_TRUE(marks.outdated(s.shown()));
    EXPECT_FALSE(marks.differs(s.shown(), 0, 4));
}

} // namespace
