// The recovery file read back as written, and refused whole when damaged,
// without reading outside its bytes.
#include "editor/recovery_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both tests start from this content. The second run ends exactly at the content's size, 4096 +
// 1904 = 6000, so it is the largest that fits. The name is 14 bytes long, which the byte positions
// in the damage cases count on.
RecoveredChanges sample() {
    RecoveredChanges c;
    c.name = "/data/disk.img";
    c.sizeatopen = 5000;
    c.device = 0x801;
    c.inode = 123456789;
    c.seconds = 1700000000;
    c.nanoseconds = 42;
    c.size = 6000;
    c.runs.push_back({0, std::vector<unsigned char>{'a', 'b'}});
    c.runs.push_back({4096, std::vector<unsigned char>(1904, 'z')});
    return c;
}

TEST(RecoveryFile, ReadsBackWhatWasWritten) {
    const RecoveredChanges c = sample();
    const std::vector<unsigned char> bytes = recoveryFileBytes(c);
    RecoveredChanges back;
    std::string error;
    ASSERT_TRUE(readRecoveryFile(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(back.name, c.name);
    EXPECT_EQ(back.sizeatopen, c.sizeatopen);
    EXPECT_EQ(back.device, c.device);
    EXPECT_EQ(back.inode, c.inode);
    EXPECT_EQ(back.seconds, c.seconds);
    EXPECT_EQ(back.nanoseconds, c.nanoseconds);
    EXPECT_EQ(back.size, c.size);
    // Stops the test here on a wrong count, since runs[1] is read next.
    ASSERT_EQ(back.runs.size(), 2u);
    EXPECT_EQ(back.runs[1].offset, 4096);
    EXPECT_EQ(back.runs[1].bytes, c.runs[1].bytes);
}

TEST(RecoveryFile, DamagedFilesAreRefused) {
    const std::vector<unsigned char> good = recoveryFileBytes(sample());
    // Works on a fresh copy, so each case differs from the good bytes in one place only. The
    // positions are fixed offsets into the written form and must move with its layout.
    auto changed = [&](std::size_t at, unsigned char value) {
        std::vector<unsigned char> b = good;
        b[at] = value;
        return b;
    };
    RecoveredChanges runsPastTheEnd = sample();
    // The second run still ends at 6000, now 1000 bytes past the size.
    runsPastTheEnd.size = 5000;
    RecoveredChanges backwards = sample();
    // Offset 4096 now comes before 0; both runs still fit in 6000 bytes, so only their order is
    // wrong.
    std::swap(backwards.runs[0], backwards.runs[1]);
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut short", std::vector<unsigned char>(good.begin(), good.begin() + 100)},
        {"no start marker", changed(3, 'x')},
        {"no end marker", changed(good.size() - 1, 'x')},
        {"another version", changed(16, 2)},
        {"a name longer than the file", changed(21, 0x7f)},
        {"more runs than bytes", changed(72, 9)},
        {"a run longer than the file", changed(80 + 14 + 8 + 1, 0x7f)},
        {"a run past the content's size", recoveryFileBytes(runsPastTheEnd)},
        {"runs going backwards", recoveryFileBytes(backwards)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecoveredChanges out;
        // New for each case, so a message left by an earlier one cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(readRecoveryFile(c.bytes.data(), c.bytes.size(), out, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
