// The engines in a background search while the user edits: the reading
// thread chains byte, expression and datatype-text searches while this
// thread inserts blocks into the change tree (with the content the blocks
// already had, so the set of hits never changes) and saves. Run under the
// tsan preset to check that the reads are race-free.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "datatypes/ascii.h"
#include "datatypes/digit.h"
#include "harness/fake_editor.h"
#include "search/engines/editor_search.h"
#include "search_fixture.h"

namespace {

TEST(ThreadSearch, HitsStayTheSameWhileTheTreeChanges) {
    const int block = 512, blocks = 400;
    Bytes bytes(size_t(block) * blocks, 'x');
    Offsets planted;
    for (int i = 0; i < 60; ++i) {
        int64_t at = int64_t(i) * 3371 + 505; // many straddle a block boundary
        std::memcpy(bytes.data() + at, "ab12cd", 6);
        planted.push_back(at);
    }
    SearchFile f(bytes, block);
    FakeEditor editor;
    editor.size = int64_t(bytes.size());
    std::atomic<bool> done{false};
    std::atomic<int> rounds{0}, wrong{0};

    std::thread searcher([&] {
        FileStore& mem = *f.mem;
        mem.threadsearching = 1;
        Digit digit(&editor, 10, 1); // the thread's own datatypes
        Ascii ascii(&editor);
        SearchState state;
        SearchContext ctx{mem, state, 1, 0, "098", {}}; // "b" is 98
        const unsigned char* p = reinterpret_cast<const unsigned char*>("ab12cd");
        const unsigned char* e = reinterpret_cast<const unsigned char*>("ab[0-9]\\+cd");
        while (!done || rounds < 3) {
            struct Mode {
                uint32_t flags;
                ScreenPart* part;
                int64_t shift; // hit - planted offset
            };
            const Mode modes[] = {{SEARCH_FORWARD | SEARCH_CASE, &ascii, 0},
                                  {SEARCH_FORWARD, &ascii, 0},
                                  {SEARCH_REGEX | SEARCH_FORWARD | SEARCH_CASE, &ascii, 0},
                                  {SEARCH_REGEX | SEARCH_FORWARD, &ascii, 0},
                                  // Over the decimal text of single bytes.
                                  {SEARCH_REGEX | SEARCH_FORWARD, &digit, 1}};
            for (const Mode& m : modes) {
                mem.searchflags = m.flags;
                bool regex = m.flags & SEARCH_REGEX;
                Offsets hits;
                for (int64_t h = findfirst(ctx, *m.part, 0, regex ? e : p, regex ? 11 : 6);
                     h != NOTFOUND; h = findnext(ctx))
                    hits.push_back(h - m.shift);
                if (hits != planted) {
                    ++wrong;
                    ADD_FAILURE() << "mode " << m.flags << ": " << hits.size() << " hits";
                }
            }
            ++rounds;
        }
        mem.threadsearching = 0;
    });
    Bytes copy(block);
    for (int round = 0; round < 300; ++round) {
        int b = (round * 37) % blocks;
        std::memcpy(copy.data(), bytes.data() + size_t(b) * block, size_t(block));
        f.mem->putblock(b, copy.data());
        f.mem->putmem(int64_t(b) * block + 100, 700, bytes.data() + size_t(b) * block + 100);
        if (round % 100 == 99) {
            ASSERT_EQ(f.mem->realchanges(), 0);
        }
    }
    done = true;
    searcher.join();
    EXPECT_GE(rounds, 3);
    EXPECT_EQ(wrong, 0);
}

} // namespace
