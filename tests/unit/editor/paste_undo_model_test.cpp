// Pastes, direct writes, truncations and extensions with undo, redo and
// saves in place, on random files at block sizes 1, 7 and 2048, checked
// byte for byte after every step against a plain history of contents. Undo
// records point at the file for bytes no change covered, so saves between
// the steps must keep what they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/settings.h"
#include "editor/copy_buffer.h"
#include "test_editor.h"

namespace {

class PasteUndoModel {
  public:
    PasteUndoModel(const TempDir& dir, uint64_t seed, int64_t initial) : rng(seed), path(dir.file("model")) {
        history.push_back(randomBytes(initial));
        writeFile(path, now());
        e = std::make_unique<TestEditor>(path, 16, 4);
    }

    void step() {
        const int op = pick(0, 99);
        if (op < 22)
            copyandpaste();
        else if (op < 40)
            write();
        else if (op < 62)
            undo();
        else if (op < 80)
            redo();
        else if (op < 88)
            save();
        else if (op < 94)
            truncate();
        else
            extend();
        ASSERT_TRUE(e->mem.changes().valid());
        ASSERT_EQ(e->content(), now());
    }

    // Every change undone back to the file as it was opened, then redone.
    void walkwholehistory() {
        while (at > 0) {
            ASSERT_GE(e->undo(), 0) << "undo at " << at;
            --at;
            ASSERT_EQ(e->content(), now()) << "undo to " << at;
        }
        ASSERT_EQ(e->undo(), -1);
        while (at + 1 < history.size()) {
            ASSERT_EQ(e->redo(), 0) << "redo at " << at;
            ++at;
            ASSERT_EQ(e->content(), now()) << "redo to " << at;
        }
        ASSERT_EQ(e->redo(), -1);
    }

  private:
    int64_t pick(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); }
    Bytes randomBytes(int64_t n) {
        Bytes b(static_cast<size_t>(n));
        for (auto& x : b) x = static_cast<uint8_t>(rng());
        return b;
    }
    const Bytes& now() const { return history[at]; }
    int64_t size() const { return static_cast<int64_t>(now().size()); }
    int64_t bs() const { return e->mem.blocksize; }
    // Mostly a few blocks, sometimes most of the file.
    int64_t length() { return pick(0, 3) == 0 ? pick(1, size() + 1) : pick(1, 3 * bs() + 5); }
    void change(Bytes next) {
        history.resize(at + 1);
        history.push_back(std::move(next));
        ++at;
    }

    // A selection copied and pasted elsewhere, through the procedures.
    void copyandpaste() {
        if (size() == 0) return;
        const int64_t from = pick(0, size() - 1);
        const int64_t n = std::min(length(), size() - from);
        e->selection.selectanchor = from;
        e->setposition(from + n - 1);
        e->loadscreen();
        ASSERT_EQ(e->copyselect(), 0);
        e->selection.selectanchor = NOTFOUND;
        const int64_t to = pick(0, size() - 1);
        e->setposition(to);
        e->loadscreen();
        ASSERT_EQ(e->pastselect(), 0);
        Bytes next = now();
        const int64_t put = std::min(n, size() - to);
        std::copy_n(now().begin() + from, put, next.begin() + to);
        change(std::move(next));
    }
    // New bytes written straight into the store, as replace and cut do.
    void write() {
        if (size() == 0) return;
        const int64_t a = pick(0, size() - 1);
        const Bytes bytes = randomBytes(length());
        const int64_t put = std::min<int64_t>(static_cast<int64_t>(bytes.size()), size() - a);
        ASSERT_EQ(e->putwithundo(a, bytes.data(), static_cast<int64_t>(bytes.size()), true), put);
        Bytes next = now();
        std::copy_n(bytes.begin(), put, next.begin() + a);
        change(std::move(next));
    }
    void undo() {
        if (at == 0) {
            ASSERT_EQ(e->undo(), -1);
            return;
        }
        ASSERT_GE(e->undo(), 0);
        --at;
    }
    void redo() {
        if (at + 1 == history.size()) {
            ASSERT_EQ(e->redo(), -1);
            return;
        }
        ASSERT_EQ(e->redo(), 0);
        ++at;
    }
    void save() {
        ASSERT_EQ(e->saveinplace(), 0);
        ASSERT_EQ(readFile(path), now());
    }
    void truncate() {
        const int64_t to = pick(0, size());
        ASSERT_EQ(e->truncatewithundo(to), 0);
        if (to < size())
            change(Bytes(now().begin(), now().begin() + to));
        else
            history.resize(at + 1);  // nothing cut, nothing recorded, no redo left
    }
    void extend() {
        const int64_t n = pick(1, 2 * bs() + 3);
        ASSERT_EQ(e->extendby(n), 0);
        Bytes next = now();
        next.resize(static_cast<size_t>(size() + n), 0);
        change(std::move(next));
    }

    std::mt19937_64 rng;
    std::string path;
    std::vector<Bytes> history;  // every content from the open on; at is shown
    size_t at = 0;
    std::unique_ptr<TestEditor> e;
};

TEST(PasteUndoModel, RandomChangesUndoRedoAndSaveMatchAPlainHistory) {
    const struct {
        int blocksize;
        int64_t initial;
    } runs[] = {{1, 61}, {7, 400}, {2048, 9000}, {2048, 2048}};
    struct RestoredSettings {
        ~RestoredSettings() {
            settings.diskBlockSize = block;
            copybuffer.bytes = {};
            copybuffer.copylength = 0;
            copybuffer.copydatatype.reset();
        }
        int block = settings.diskBlockSize;
    } restored;
    for (auto run : runs) {
        SCOPED_TRACE(::testing::Message() << "blocksize " << run.blocksize << ", size " << run.initial);
        settings.diskBlockSize = run.blocksize;
        TempDir dir;
        PasteUndoModel model(dir, 20261225 + run.blocksize + run.initial, run.initial);
        for (int i = 0; i < 400; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NO_FATAL_FAILURE(model.step());
        }
        ASSERT_NO_FATAL_FAILURE(model.walkwholehistory());
    }
}

} // namespace
