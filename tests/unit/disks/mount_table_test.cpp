// Reading the kernel's mountinfo lines: the device number, the mount point
// with its escapes decoded, and the type and source after the optional fields.
#include <gtest/gtest.h>

#include "disks/list/mount_table.h"

namespace {

TEST(MountTable, FieldsAfterTheOptionalOnesAndEscapesDecoded) {
    const char* text =
        "32 2 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        // Optional fields (shared:, master:) before the separator.
        "50 32 7:3 / /mnt/a\\040b rw shared:7 master:1 - vfat /dev/loop3 rw\n"
        // A backslash in the name, and a source with a blank.
        "51 32 7:16 /sub /srv/x\\134y rw - ext4 /dev/my\\040disk rw\n"
        "not a mount line\n"
        "52 32 zz / /bad rw - ext4 /dev/x rw\n"      // no device number
        "53 32 8:1 / /nosep rw ext4 /dev/sda1 rw\n"  // no separator
        "54 32 8:2 / /last rw - xfs /dev/sda2";      // no newline at the end
    const std::vector<MountEntry> m = parseMountinfo(text);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].major, 254u);
    EXPECT_EQ(m[0].minor, 0u);
    EXPECT_EQ(m[0].mountpoint, "/");
    EXPECT_EQ(m[0].fstype, "ext4");
    EXPECT_EQ(m[1].mountpoint, "/mnt/a b");
    EXPECT_EQ(m[1].fstype, "vfat");
    EXPECT_EQ(m[1].source, "/dev/loop3");
    EXPECT_EQ(m[2].minor, 16u);
    EXPECT_EQ(m[2].mountpoint, "/srv/x\\y");
    EXPECT_EQ(m[2].source, "/dev/my disk");
    EXPECT_EQ(m[3].mountpoint, "/last");
    EXPECT_EQ(m[3].fstype, "xfs");
}

TEST(MountTable, MissingFileIsAnEmptyTable) {
    EXPECT_TRUE(readMountTable("/nonexistent/mountinfo").empty());
    EXPECT_TRUE(parseMountinfo("").empty());
}

} // namespace
