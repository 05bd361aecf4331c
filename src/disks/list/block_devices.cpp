/*
 * Builds a flat list of block devices from the small text files in sysfs. listBlockDevices walks
 * the disk folders, lets describe read what disks and partitions have in common, and then fills in
 * what only the disk's folder tells. findDevice searches such a list by device number and returns
 * a pointer into it, valid only while that vector lives unchanged.
 */
#include "disks/list/block_devices.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// The first line of a sysfs attribute file; empty when it cannot be read.
std::string attribute(const std::string& folder, const char* name) {
    std::ifstream in(folder + "/" + name);
    std::string line;
    std::getline(in, line);
    return line;
}

// otherwise stands in for a file that is missing, empty or does not begin with a number.
int64_t numberAttribute(const std::string& folder, const char* name, int64_t otherwise) {
    const std::string text = attribute(folder, name);
    long long value = 0;
    return std::sscanf(text.c_str(), "%lld", &value) == 1 ? int64_t(value) : otherwise;
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return names;
    // Names beginning with a dot are passed over, "." and ".." among them. Plain files are
    // returned as well as folders, so the caller has to sort out what it wants.
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    closedir(d);
    return names;
}

// The device folder of sysname in sysfs: its number, size and node.
BlockDevice describe(const std::string& folder, const std::string& sysname, const std::string& devdir) {
    BlockDevice d;
    d.sysname = sysname;
    // A node name cannot hold "/" in sysfs, which writes "!" instead: "a!b0" is opened as
    // devdir/a/b0.
    std::string node = sysname;
    std::replace(node.begin(), node.end(), '!', '/');
    d.path = devdir + "/" + node;
    // Both numbers stay 0 when "dev" cannot be read.
    std::sscanf(attribute(folder, "dev").c_str(), "%u:%u", &d.major, &d.minor);
    // A "size" of 2048 is 1048576 bytes, also on a disk with 4096-byte sectors.
    d.size = numberAttribute(folder, "size", 0) * 512;
    d.readonly = numberAttribute(folder, "ro", 0) != 0;
    d.holders = subfolders(folder + "/holders");
    std::sort(d.holders.begin(), d.holders.end());
    return d;
}

} // namespace

std::vector<BlockDevice> listBlockDevices(const std::string& sysblock, const std::string& devdir) {
    std::vector<std::string> disks = subfolders(sysblock);
    std::sort(disks.begin(), disks.end());
    std::vector<BlockDevice> devices;
    for (const std::string& name : disks) {
        const std::string folder = sysblock + "/" + name;
        BlockDevice disk = describe(folder, name, devdir);
        if (disk.size == 0 || numberAttribute(folder, "hidden", 0) != 0)
            continue;
        disk.sectorsize = int(numberAttribute(folder, "queue/logical_block_size", 512));
        disk.removable = numberAttribute(folder, "removable", 0) != 0;
        devices.push_back(disk);
        // Other subfolders, such as "queue" and "holders", have no "partition" file and drop out
        // here.
        std::vector<std::string> parts;
        for (const std::string& sub : subfolders(folder))
            if (!attribute(folder + "/" + sub, "partition").empty())
                parts.push_back(sub);
        std::sort(parts.begin(), parts.end());
        for (const std::string& part : parts) {
            BlockDevice p = describe(folder + "/" + part, part, devdir);
            p.disk = name;
            // Sector size and removable flag are taken over from the disk, whose folder holds
            // them. A partition counts as read-only when either its own flag or the disk's is set.
            p.sectorsize = disk.sectorsize;
            p.removable = disk.removable;
            p.readonly = p.readonly || disk.readonly;
            devices.push_back(p);
        }
    }
    return devices;
}

const BlockDevice* findDevice(const std::vector<BlockDevice>& devices, unsigned major, unsigned minor) {
    for (const BlockDevice& d : devices)
        if (d.major == major && d.minor == minor)
            return &d;
    return nullptr;
}
