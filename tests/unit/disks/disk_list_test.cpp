// The disk list over a tree of its own: a fake /sys/block, a mountinfo file
// and device nodes that are image files (libblkid reads those as it reads
// devices), so every rule is checked without root or real disks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disks/list/disk_list.h"
#include "harness/loop_device.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FakeSystem {
  public:
    FakeSystem() {
        fs::create_directories(dir.file("sys/block"));
        fs::create_directories(dir.file("dev"));
        mounts("");
    }
    // A whole disk of sectors 512-byte units.
    std::string disk(const std::string& name, const std::string& dev, int64_t sectors, int logical = 512,
                     bool removable = false, bool readonly = false) {
        const std::string folder = "sys/block/" + name;
        put(folder + "/dev", dev);
        put(folder + "/size", std::to_string(sectors));
        put(folder + "/queue/logical_block_size", std::to_string(logical));
        put(folder + "/removable", removable ? "1" : "0");
        put(folder + "/ro", readonly ? "1" : "0");
        // Folders of a disk that are no partitions.
        fs::create_directories(dir.file(folder + "/holders"));
        return folder;
    }
    void partition(const std::string& disk, const std::string& name, const std::string& dev, int64_t sectors) {
        const std::string folder = "sys/block/" + disk + "/" + name;
        put(folder + "/dev", dev);
        put(folder + "/size", std::to_string(sectors));
        put(folder + "/partition", name.substr(name.find_last_not_of("0123456789") + 1));
    }
    void mounts(const std::string& text) { put("mountinfo", text); }
    void put(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        dir.write(name, text + "\n");
    }
    std::string node(const std::string& name) const { return dir.file("dev/" + name); }
    DiskRoots roots() const { return {dir.file("sys/block"), dir.file("mountinfo"), dir.file("dev")}; }

    TempDir dir;
};

// sda with three partitions (two mounted), a removable read-only disk with
// 4096-byte sectors, a CD drive, a disk whose name holds a "/", and devices
// the list leaves out: an unbound loop device (size 0) and a hidden disk.
void typicalMachine(FakeSystem& m) {
    m.disk("sda", "8:0", 8192);
    m.partition("sda", "sda1", "8:1", 2048);
    m.partition("sda", "sda10", "8:10", 1024);
    fs::create_directories(m.dir.file("sys/block/sda/sda10/holders/dm-0"));
    m.partition("sda", "sda2", "8:2", 2048);
    m.disk("sdb", "8:16", 4096, 4096, true, true);
    m.disk("sr0", "11:0", 2048, 2048, true);
    m.disk("cciss!c0d0", "104:0", 100);
    m.disk("loop1", "7:1", 0);
    m.put(m.disk("nvme0c0n1", "259:0", 100) + "/hidden", "1");
    m.mounts("30 1 8:1 / /boot rw - ext4 /dev/sda1 rw\n"
             "31 1 8:2 / /home rw shared:1 - ext4 /dev/sda2 rw\n"
             "32 1 8:2 /x /srv/x rw - ext4 /dev/sda2 rw\n");
}

TEST(BlockDevices, DisksSortedEachFollowedByItsPartitionsInByteOrder) {
    FakeSystem m;
    typicalMachine(m);
    const DiskRoots r = m.roots();
    const std::vector<BlockDevice> d = listBlockDevices(r.sysblock, r.devdir);
    std::vector<std::string> names;
    for (const BlockDevice& b : d)
        names.push_back(b.sysname);
    EXPECT_EQ(names, (std::vector<std::string>{"cciss!c0d0", "sda", "sda1", "sda10", "sda2", "sdb", "sr0"}));

    EXPECT_EQ(d[0].path, r.devdir + "/cciss/c0d0");
    const BlockDevice& sda = d[1];
    EXPECT_TRUE(sda.whole());
    EXPECT_EQ(sda.size, 8192 * 512);
    EXPECT_EQ(sda.major, 8u);
    const BlockDevice& sda10 = d[3];
    EXPECT_EQ(sda10.disk, "sda");
    EXPECT_EQ(sda10.minor, 10u);
    EXPECT_EQ(sda10.size, 1024 * 512);
    EXPECT_EQ(sda10.path, r.devdir + "/sda10");
    // Sizes count 512-byte units also on a disk of 4096-byte sectors.
    const BlockDevice& sdb = d[5];
    EXPECT_EQ(sdb.size, 4096 * 512);
    EXPECT_EQ(sdb.sectorsize, 4096);
    EXPECT_TRUE(sdb.removable);
    EXPECT_TRUE(sdb.readonly);
    EXPECT_EQ(findDevice(d, 8, 10), &d[3]);
    EXPECT_EQ(findDevice(d, 7, 1), nullptr);
}

TEST(BlockDevices, UnreadableSysfsIsAnEmptyList) {
    EXPECT_TRUE(listBlockDevices("/nonexistent/sys/block", "/dev").empty());
}

TEST(DiskList, DriveTypeByNameAndRemovableFlag) {
    const struct { const char* name; bool removable; const char* type; } cases[] = {
        {"sr0", true, "CD/DVD"},     {"sr1", false, "CD/DVD"}, {"fd0", true, "FLOPPY"}, {"ram0", false, "RAMDISK"},
        {"zram0", false, "RAMDISK"}, {"sdc", true, "REMOVABLE"}, {"sda", false, "FIXED"},
        {"nvme0n1", false, "FIXED"}, {"mmcblk0", true, "REMOVABLE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driveType(c.name, c.removable), c.type) << c.name;
}

TEST(DiskList, UsersAreMountsAndHoldersOfTheDeviceAndForAWholeDiskOfItsPartitions) {
    FakeSystem m;
    typicalMachine(m);
    const DeviceUsers disk = usersOf(8, 0, m.roots());
    EXPECT_EQ(disk.mountpoints, (std::vector<std::string>{"/boot", "/home", "/srv/x"}));
    EXPECT_EQ(disk.holders, (std::vector<std::string>{"dm-0"}));
    const DeviceUsers sda2 = usersOf(8, 2, m.roots());
    EXPECT_EQ(sda2.mountpoints, (std::vector<std::string>{"/home", "/srv/x"}));
    EXPECT_TRUE(sda2.holders.empty());
    const DeviceUsers sda10 = usersOf(8, 10, m.roots());
    EXPECT_TRUE(sda10.mountpoints.empty());
    EXPECT_EQ(sda10.holders, (std::vector<std::string>{"dm-0"}));
    EXPECT_TRUE(usersOf(8, 16, m.roots()).none());
    EXPECT_TRUE(usersOf(1, 3, m.roots()).none()); // not a disk sysfs knows
}

TEST(DiskList, EntriesProbedForFileSystemLabelTableAndProblems) {
    FakeSystem m;
    typicalMachine(m);
    writeFile(m.node("sda"), damagedPartitionTable(8192));
    writeFile(m.node("sda1"), Bytes(2048 * 512));
    if (!runProgram({"mkfs.ext4", "-q", "-F", "-L", "FIXTURE", m.node("sda1")}))
        GTEST_SKIP() << "mkfs.ext4 is not installed";
    fs::create_directories(m.node("sdb")); // a node that is no device
    const std::vector<DiskEntry> e = listDisks(m.roots());
    ASSERT_EQ(e.size(), 7u);

    const DiskEntry& sda = e[1];
    EXPECT_EQ(sda.volume.tabletype, "dos");
    EXPECT_EQ(sda.volume.problem, "partition 2 ends past the end of the disk");
    EXPECT_TRUE(sda.mountpoints.empty());
    EXPECT_EQ(sda.partitionmounts, (std::vector<std::string>{"/boot", "/home", "/srv/x"}));
    EXPECT_EQ(sda.holders, (std::vector<std::string>{"dm-0"}));
    EXPECT_TRUE(sda.mounted());

    const DiskEntry& sda1 = e[2];
    EXPECT_EQ(sda1.volume.fstype, "ext4");
    EXPECT_EQ(sda1.volume.label, "FIXTURE");
    EXPECT_EQ(sda1.volume.problem, "");
    EXPECT_EQ(sda1.mountpoints, (std::vector<std::string>{"/boot"}));
    EXPECT_EQ(sda1.drivetype, "FIXED");

    // Devices that cannot be probed say why, in the system's words.
    EXPECT_EQ(e[3].volume.problem, "not readable: No such file or directory"); // sda10: no node
    EXPECT_EQ(e[5].volume.problem, "not readable: Invalid argument");          // sdb: a folder
    EXPECT_EQ(e[5].drivetype, "REMOVABLE");
    EXPECT_NE(diskLine(e[5]).find("read-only; not readable"), std::string::npos) << diskLine(e[5]);
    EXPECT_EQ(e[6].drivetype, "CD/DVD");

    const std::string dev = m.roots().devdir;
    // The temporary folder makes the name longer than its column.
    EXPECT_EQ(diskLine(sda), dev + "/sda       4194304 FIXED     dos table "
                                   "partitions mounted on /boot /home /srv/x; in use by dm-0; "
                                   "partition 2 ends past the end of the disk");
}

// A floppy drive is listed but not read: without a disk each read waits
// for long timeouts. (Its node here would fail a probe at once.)
TEST(DiskList, FloppyDriveListedWithoutProbing) {
    FakeSystem m;
    m.disk("fd0", "2:0", 2880, 512, true);
    fs::create_directories(m.node("fd0"));
    const std::vector<DiskEntry> e = listDisks(m.roots());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].drivetype, "FLOPPY");
    EXPECT_EQ(e[0].volume.problem, "");
}

TEST(DiskList, LinesWithContentAndMountPoint) {
    DiskEntry e;
    e.device.sysname = "sda1";
    e.device.path = "/dev/sda1";
    e.device.disk = "sda";
    e.device.size = 1048576;
    e.drivetype = "FIXED";
    e.volume.fstype = "vfat";
    e.volume.label = "BOOT";
    e.mountpoints = {"/boot/efi"};
    EXPECT_EQ(diskLine(e), "/dev/sda1            1048576 FIXED     vfat BOOT mounted on /boot/efi");
    e.device.disk.clear();
    e.device.path = "/dev/sda";
    e.volume = {};
    e.mountpoints.clear();
    EXPECT_EQ(diskLine(e), "/dev/sda             1048576 FIXED");
    e.device.path = "/dev/sr0";
    e.drivetype = "CD/DVD";
    EXPECT_EQ(diskLine(e), "/dev/sr0                     CD/DVD");
}

} // namespace
