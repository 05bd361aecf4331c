// The block devices of the machine as sysfs describes them: every whole disk
// under /sys/block, each followed by its partitions (the subfolders of the
// disk's folder that hold a "partition" file). Only sysfs is read; the
// devices themselves are not opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BlockDevice {
    std::string sysname;     // name in sysfs: "sda", "sda1", "loop0p1"
    std::string path;        // device node to open: devdir + "/" + the name, "!" as "/"
    std::string disk;        // the whole disk's sysname; empty for a whole disk
    unsigned major = 0, minor = 0; // device number, from the "dev" file
    int64_t size = 0;        // bytes (sysfs counts 512-byte units whatever the sector size)
    int sectorsize = 512;    // logical sector size of the disk, bytes
    bool removable = false;  // the disk says its medium can be removed
    bool readonly = false;   // the kernel refuses writes to it ("ro" is 1)
    // Devices built on this one (device mapper, RAID: the "holders" folder),
    // by sysfs name; writing this device goes under them.
    std::vector<std::string> holders;
    bool whole() const { return disk.empty(); }
};

// The devices under sysblock (normally "/sys/block"), whole disks sorted by
// name, each followed by its partitions sorted by name. Names sort by their
// bytes ("sda10" before "sda2"), as the list's type-ahead compares them, so
// that typing a name always finds its line. Disks of size 0
// (loop devices without a file, drives without a medium) and hidden ones are
// left out, with their partitions. devdir is where the device nodes are
// ("/dev"). Empty when sysblock cannot be read.
std::vector<BlockDevice> listBlockDevices(const std::string& sysblock, const std::string& devdir);

// The device of that number among devices; null when none is.
const BlockDevice* findDevice(const std::vector<BlockDevice>& devices, unsigned major,
                              unsigned minor);
