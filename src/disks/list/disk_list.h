// The list of disks and partitions that selectdisk offers, and what filedata
// and saving ask about one device: where it is mounted, what it holds, what
// kind of drive it is. Built from sysfs (block_devices.h), the mount table
// (mount_table.h) and the devices' own bytes (volume_probe.h); the places of
// those are given, so tests run it over a tree of their own.
#pragma once

#include <string>
#include <vector>

#include "disks/list/block_devices.h"
#include "disks/list/mount_table.h"
#include "disks/list/volume_probe.h"

// Where the system's descriptions are: the real ones by default.
struct DiskRoots {
    std::string sysblock = "/sys/block";
    std::string mountinfo = "/proc/self/mountinfo";
    std::string devdir = "/dev";
};

struct DiskEntry {
    BlockDevice device;
    VolumeId volume;
    std::string drivetype;                 // driveType()
    std::vector<std::string> mountpoints;  // of this device itself
    // Mount points of the partitions of a whole disk: writing the disk goes
    // under them too.
    std::vector<std::string> partitionmounts;
    // The holders of the device and, for a whole disk, of its partitions.
    std::vector<std::string> holders;
    bool mounted() const { return !mountpoints.empty() || !partitionmounts.empty(); }
};

// The kind of drive a disk is, by its sysfs name and removable flag:
// "CD/DVD" for sr*, "FLOPPY" for fd*, "RAMDISK" for ram* and zram*,
// "REMOVABLE" when its medium can be removed, "FIXED" otherwise.
std::string driveType(const std::string& sysname, bool removable);

// Every disk and partition, in listBlockDevices' order, each probed with
// libblkid but floppy drives. Cost: one probe (a few reads) per device.
std::vector<DiskEntry> listDisks(const DiskRoots& roots = {});

// The entry of the device with that number, probed; false when sysfs does
// not list it.
bool describeDevice(unsigned major, unsigned minor, DiskEntry* entry, const DiskRoots& roots = {});

// Names (mount points, devices) joined with blanks, as the list, the
// information box and the questions show them.
std::string joinedNames(const std::vector<std::string>& names);

// The line the disk list shows for entry: the name,
// the size in bytes (none for a CD/DVD), the drive type, the file-system type and label, and
// where it is mounted ("mounted on /mnt"), whether the kernel keeps it
// read-only, what uses it ("in use by dm-0") and what is wrong with it.
std::string diskLine(const DiskEntry& entry);

// What writing the device would go under: the file systems mounted from it
// and the devices built on it, for a whole disk also those of its
// partitions. Both empty when nothing uses it (or sysfs does not list it).
// Reads sysfs and the mount table only; the device is not probed.
struct DeviceUsers {
    std::vector<std::string> mountpoints;
    std::vector<std::string> holders;  // sysfs names: "dm-0", "md127"
    bool none() const { return mountpoints.empty() && holders.empty(); }
};
DeviceUsers usersOf(unsigned major, unsigned minor, const DiskRoots& roots = {});
