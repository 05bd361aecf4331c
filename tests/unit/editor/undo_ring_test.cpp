// The undo ring on its own: records joined while they are contiguous, the
// oldest given up when the ring is full, and what is left to redo forgotten
// by a new change.
#include "editor/undo_ring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void save(UndoRing& ring, int64_t at, const std::string& old) {
    ring.save(at, reinterpret_cast<const unsigned char*>(old.data()), int64_t(old.size()));
}

std::string bytesOf(const UndoRing::Record& r) { return std::string(r.data.begin(), r.data.end()); }

TEST(UndoRingRecords, ContiguousChangesShareARecord) {
    UndoRing ring;
    save(ring, 10, "ab");
    save(ring, 12, "c");
    EXPECT_EQ(ring.current, 0);
    EXPECT_EQ(bytesOf(ring.slot(0)), "abc");
    save(ring, 11, "x");  // not at the record's end: a new one
    EXPECT_EQ(ring.current, 1);
    EXPECT_EQ(ring.slot(1).position, 11);
    ring.saveextend(100);
    save(ring, 100, "y");  // an extension record never takes bytes
    EXPECT_EQ(ring.current, 3);
    EXPECT_EQ(ring.slot(2).length, -1);
    ASSERT_NE(ring.lastdata(), nullptr);
    EXPECT_EQ(ring.lastdata()->position, 100);
}

TEST(UndoRingRecords, AFullRingGivesUpTheOldest) {
    UndoRing ring;
    for (int i = 0; i < UndoRing::capacity + 3; ++i)
        save(ring, 2 * i, "z");
    EXPECT_EQ(ring.current, UndoRing::capacity + 2);
    EXPECT_EQ(ring.oldest, 3);
    EXPECT_EQ(ring.slot(ring.oldest).position, 6) << "records 0..2 were written over";
}

TEST(UndoRingRecords, ANewChangeForgetsWhatCouldBeRedone) {
    UndoRing ring;
    save(ring, 0, "a");
    save(ring, 5, "b");
    ring.current = 0;  // the second change undone
    save(ring, 9, "c");
    EXPECT_EQ(ring.top, 1);
    EXPECT_EQ(ring.slot(1).position, 9);
    ring.current = 0;
    ring.dropredo();
    EXPECT_EQ(ring.top, 0);
    EXPECT_EQ(ring.slot(1).length, 0);
    EXPECT_TRUE(ring.slot(1).data.empty()) << "the dropped record's bytes are freed";
}

}  // namespace
