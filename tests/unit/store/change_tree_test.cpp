// The change tree on its own: red-black shape after every insertion, order,
// lookups, chunk pooling and clearing.
#include "store/change_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

// Walks the tree by first() and next() alone, so a broken successor step or a misplaced node shows
// up here even when find() still succeeds.
std::vector<int64_t> inorder(const ChangeTree& tree) {
    std::vector<int64_t> out;
    for (ChangedBlock* n = tree.first(); n; n = tree.next(n))
        out.push_back(n->block);
    return out;
}

TEST(ChangeTree, StaysRedBlackAndOrderedUnderRandomInsertions) {
    struct Order {
        const char* name;
        std::vector<int64_t> keys;
    };
    std::vector<int64_t> ascending(3000), descending(3000), shuffled(3000);
    // The shuffled keys are distinct because 7919 and 100003 share no factor and i stays below
    // 100003; i = 13, for example, gives 102947 % 100003 = 2944. A repeated key would fail the
    // check below that each key is absent before its insertion.
    for (int i = 0; i < 3000; ++i)
        ascending[i] = i, descending[i] = 3000 - i, shuffled[i] = int64_t(i) * 7919 % 100003;
    std::mt19937_64 rng(42);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (const Order& order : {Order{"ascending", ascending}, Order{"descending", descending},
                               Order{"shuffled", shuffled}}) {
        SCOPED_TRACE(order.name);
        ChangeTree tree(16);
        // The set keeps the same keys sorted and unique, so it supplies both the expected order
        // and the expected count.
        std::set<int64_t> model;
        for (size_t i = 0; i < order.keys.size(); ++i) {
            int64_t key = order.keys[i];
            ASSERT_EQ(tree.find(key), nullptr);
            ChangedBlock* node = tree.insert(key, 5);
            model.insert(key);
            ASSERT_EQ(tree.find(key), node);
            ASSERT_EQ(node->length, 5);
            // Only 5 of the 16 bytes are in use, yet the last one must read zero: an insertion
            // without a buffer supplies a cleared block of full size.
            ASSERT_EQ(node->buffer[15], 0);
            // Checks the shape after each of the first 64 insertions, then at every multiple of
            // 97; the last of those is 2910, so the check after the loop covers the remainder.
            if (i % 97 == 0 || i < 64) {
                ASSERT_TRUE(tree.valid()) << "after " << i << " insertions";
            }
        }
        EXPECT_TRUE(tree.valid());
        EXPECT_EQ(inorder(tree), std::vector<int64_t>(model.begin(), model.end()));
        EXPECT_EQ(tree.size(), model.size());
        // One below the smallest key must land on that key (-1 gives 0 in the ascending run), and
        // one above the largest must find nothing.
        EXPECT_EQ(tree.lowerbound(*model.begin() - 1)->block, *model.begin());
        EXPECT_EQ(tree.lowerbound(*model.rbegin() + 1), nullptr);
    }
}

TEST(ChangeTree, PoolsNodesIn255SlotChunksAndClearsToEmpty) {
    EXPECT_EQ(ChangeTree::chunkbytes, 14336u);
    ChangeTree tree(8);
    EXPECT_EQ(tree.chunks(), 0u);
    // These 255 nodes fill the first chunk exactly, so the next insertion has to open a second.
    for (int i = 0; i < 255; ++i)
        tree.insert(i, 8);
    EXPECT_EQ(tree.chunks(), 1u);
    tree.insert(255, 8);
    EXPECT_EQ(tree.chunks(), 2u);
    tree.clear();
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.first(), nullptr);
    EXPECT_EQ(tree.find(3), nullptr);
    EXPECT_TRUE(tree.valid());
    // Key 9 was present before the clearing; getting it back alone shows that no old node is still
    // linked.
    tree.insert(9, 1);
    EXPECT_EQ(inorder(tree), std::vector<int64_t>{9});
}

TEST(ChangeTree, TakesOverAGivenBuffer) {
    ChangeTree tree(4);
    unsigned char* buffer = tree.newbuffer();
    std::copy_n("\1\2\3\4", 4, buffer);
    // The node must hold this very pointer, not a copy of the bytes.
    ChangedBlock* node = tree.insert(7, 4, buffer);
    EXPECT_EQ(node->buffer, buffer);
    EXPECT_EQ(tree.lowerbound(0), node);
}

// Buffers are cut from slabs without overlapping, and one given back is
// the next given out, zeroed again when a node asks for a fresh one.
TEST(ChangeTree, BuffersComeFromSlabsAndAreUsedAgain) {
    for (int64_t size : {1, 7, 2048, 3 << 20}) {
        SCOPED_TRACE(size);
        ChangeTree tree(size);
        std::vector<unsigned char*> given;
        for (int i = 0; i < 40; ++i) {
            given.push_back(tree.newbuffer());
            // Each buffer is filled with its own index and checked only after all 40 are written,
            // so an overlap reaching a buffer's last byte would show a neighbour's number.
            std::fill_n(given.back(), size, static_cast<unsigned char>(i));
        }
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(given[i][size - 1], i) << "buffer " << i << " was overwritten";
        tree.freebuffer(given[5]);
        EXPECT_EQ(tree.newbuffer(), given[5]);
        tree.freebuffer(given[6]);
        // given[6] is still full of sixes here, so a zero in its last byte proves that insert()
        // cleared the reused buffer.
        ChangedBlock* node = tree.insert(1, size);
        EXPECT_EQ(node->buffer, given[6]);
        EXPECT_EQ(node->buffer[size - 1], 0);
    }
}

} // namespace
