// The mark list: order, the cursor's steps, key bindings that move to the
// newest mark, and removal that keeps the cursor and the bindings sound.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "marks/list/mark_list.h"

namespace {

// Holds one byte more than the text, for a closing zero that the length given to add does not
// count.
std::unique_ptr<unsigned char[]> previewOf(const std::string& bytes) {
    auto p = std::make_unique<unsigned char[]>(bytes.size() + 1);
    std::memcpy(p.get(), bytes.data(), bytes.size());
    p[bytes.size()] = 0;
    return p;
}

void addMark(MarkList& l, const std::string& keys, int64_t offset) {
    l.add(reinterpret_cast<const unsigned char*>(keys.data()), static_cast<int>(keys.size()),
          offset, previewOf("ab"), 2);
}

// -1 stands for no mark, so a null pointer can be compared like an offset.
int64_t offsetOf(const Mark* m) { return m ? m->offset : -1; }

KeyTrie::Value lookup(MarkList& l, const std::string& keys) {
    return l.trie.find(reinterpret_cast<const unsigned char*>(keys.data()),
                       static_cast<int>(keys.size()));
}

int64_t markAt(MarkList& l, const std::string& keys) {
    const KeyTrie::Value v = lookup(l, keys);
    // A bound key's value is the address of its Mark; negative values such as unbound must not be
    // turned into a pointer.
    return v >= 0 ? reinterpret_cast<Mark*>(v)->offset : -1;
}

} // namespace

TEST(MarkList, NextAndCurrentWalkTheOrderOfMaking) {
    MarkList l;
    EXPECT_TRUE(l.isempty());
    EXPECT_EQ(l.next(), nullptr);
    EXPECT_EQ(l.current(), nullptr);
    addMark(l, "a", 10);
    addMark(l, "b", 20);
    addMark(l, "c", 30);
    // next moves the cursor first and returns the mark it arrives at, so the first call gives the
    // first mark.
    EXPECT_EQ(offsetOf(l.next()), 10);
    EXPECT_EQ(offsetOf(l.next()), 20);
    EXPECT_EQ(offsetOf(l.next()), 30);
    EXPECT_EQ(l.next(), nullptr) << "on the last mark the cursor stays";
    // current returns the cursor's mark and then steps back, so repeated calls walk from 30 down
    // to 10 and leave the cursor before the first mark.
    EXPECT_EQ(offsetOf(l.current()), 30);
    EXPECT_EQ(offsetOf(l.current()), 20);
    EXPECT_EQ(offsetOf(l.current()), 10);
    EXPECT_EQ(l.current(), nullptr) << "the cursor is before the first mark";
    EXPECT_EQ(offsetOf(l.next()), 10);
}

TEST(MarkList, SameKeyReachesTheNewestAndDeletingItLeavesTheKeyUnbound) {
    MarkList l;
    addMark(l, "k", 1);
    addMark(l, "k", 2);
    EXPECT_EQ(markAt(l, "k"), 2);
    // The list is in order of making, so the second node is the newer mark.
    Mark* newer = l.first()->next;
    l.remove(newer);
    // The key does not fall back to the older mark with the same keys.
    EXPECT_EQ(lookup(l, "k"), KeyTrie::unbound);
    EXPECT_EQ(l.count(), 1) << "the older mark stays in the list";

    // Removing the older mark leaves the newer one's binding.
    addMark(l, "k", 3);
    // Removes the mark at offset 1, whose key by now leads to the mark at 3. The binding may go
    // only when it points to the mark being removed.
    l.remove(l.first());
    EXPECT_EQ(markAt(l, "k"), 3);
}

TEST(MarkList, RemovingTheCursorsMarkMovesTheCursorOn) {
    MarkList l;
    addMark(l, "a", 10);
    addMark(l, "b", 20);
    addMark(l, "c", 30);
    l.next();
    l.next();  // on 20
    l.remove(l.cursormark());
    EXPECT_EQ(offsetOf(l.cursormark()), 30) << "to the following mark";
    // 30 is the last mark, with none after it to move to.
    l.remove(l.cursormark());
    EXPECT_EQ(offsetOf(l.cursormark()), 10) << "to the previous one for the last";
    // clear returns how many marks it removed; only 10 was left.
    EXPECT_EQ(l.clear(), 1);
    EXPECT_TRUE(l.isempty());
    EXPECT_EQ(l.cursormark(), nullptr);
    // Clearing must empty the trie too, as its values are addresses of the removed marks.
    EXPECT_EQ(l.trie.bindingCount(), 0);
    addMark(l, "z", 5);
    EXPECT_EQ(offsetOf(l.next()), 5) << "the list works again after clearing";
}
