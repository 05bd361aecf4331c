/*
 * Joins the sysfs device list, the mount table and the volume probe into entries, and makes the
 * text of a list line from an entry. listDisks reads the first two once and shares them among its
 * entries, while describeDevice and usersOf read them afresh for a single device number. users
 * gathers mount points and holders for both paths; makeEntry adds the drive type and the probe,
 * which usersOf does without.
 */
#include "disks/list/disk_list.h"

#include <cstdio>

std::string driveType(const std::string& sysname, bool removable) {
    // rfind with position 0 matches only at the start of the name, so "zram0" needs its own test
    // beside "ram".
    auto startsWith = [&](const char* prefix) { return sysname.rfind(prefix, 0) == 0; };
    if (startsWith("sr"))
        return "CD/DVD";
    if (startsWith("fd"))
        return "FLOPPY";
    if (startsWith("ram") || startsWith("zram"))
        return "RAMDISK";
    // The flag counts only after the names have been tried: "sr0" is a CD/DVD whether or not it
    // says its medium is removable.
    return removable ? "REMOVABLE" : "FIXED";
}

namespace {

// Matched by device number, not by path. A device mounted in two places gives two mount points.
std::vector<std::string> mountsOf(const std::vector<MountEntry>& mounts, const BlockDevice& d) {
    std::vector<std::string> points;
    for (const MountEntry& m : mounts)
        if (m.major == d.major && m.minor == d.minor)
            points.push_back(m.mountpoint);
    return points;
}

// The users of d and, when it is a whole disk, of its partitions.
DeviceUsers users(const BlockDevice& d, const std::vector<BlockDevice>& devices,
                  const std::vector<MountEntry>& mounts, std::vector<std::string>* ownmounts) {
    DeviceUsers u;
    u.mountpoints = mountsOf(mounts, d);
    u.holders = d.holders;
    // Copied before the partitions' mount points are added. They always come after the device's
    // own, and makeEntry relies on that order to tell them apart.
    if (ownmounts)
        *ownmounts = u.mountpoints;
    if (d.whole())
        for (const BlockDevice& p : devices)
            if (p.disk == d.sysname) {
                for (const std::string& point : mountsOf(mounts, p))
                    u.mountpoints.push_back(point);
                u.holders.insert(u.holders.end(), p.holders.begin(), p.holders.end());
            }
    return u;
}

DiskEntry makeEntry(const BlockDevice& d, const std::vector<BlockDevice>& devices,
                    const std::vector<MountEntry>& mounts) {
    DiskEntry e;
    e.device = d;
    // A partition is judged by the name of its disk; its removable flag already is the disk's.
    e.drivetype = driveType(d.whole() ? d.sysname : d.disk, d.removable);
    DeviceUsers u = users(d, devices, mounts, &e.mountpoints);
    // Skips the device's own mount points: with one of its own and two from partitions, the last
    // two are taken.
    e.partitionmounts.assign(u.mountpoints.begin() + long(e.mountpoints.size()), u.mountpoints.end());
    e.holders = u.holders;
    // A floppy drive without a disk in it answers every read after long
    // timeouts: the list would hang on it. What it holds is not asked.
    if (e.drivetype != "FLOPPY")
        e.volume = probeVolume(d.path, d.whole() ? d.size : 0);
    return e;
}

} // namespace

std::string joinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : " ") + n;
    return text;
}

std::vector<DiskEntry> listDisks(const DiskRoots& roots) {
    const std::vector<BlockDevice> devices = listBlockDevices(roots.sysblock, roots.devdir);
    const std::vector<MountEntry> mounts = readMountTable(roots.mountinfo);
    std::vector<DiskEntry> entries;
    for (const BlockDevice& d : devices)
        entries.push_back(makeEntry(d, devices, mounts));
    return entries;
}

// entry is written only when the device is found. d points into devices, so that list has to stay
// alive until the entry is made.
bool describeDevice(unsigned major, unsigned minor, DiskEntry* entry, const DiskRoots& roots) {
    const std::vector<BlockDevice> devices = listBlockDevices(roots.sysblock, roots.devdir);
    const BlockDevice* d = findDevice(devices, major, minor);
    if (!d)
        return false;
    *entry = makeEntry(*d, devices, readMountTable(roots.mountinfo));
    return true;
}

std::string diskLine(const DiskEntry& e) {
    const BlockDevice& d = e.device;
    // A file system goes before a partition table, which is named only when there is no file
    // system: "ext4 data" for a type and label, "gpt table" for a table alone.
    std::string content = e.volume.fstype;
    if (content.empty() && !e.volume.tabletype.empty())
        content = e.volume.tabletype + " table";
    if (!e.volume.label.empty())
        content += (content.empty() ? "" : " ") + e.volume.label;
    // The parts are joined with "; " as they apply, for example "mounted on /mnt; read-only; in
    // use by dm-0". Mount points of partitions are named only when the device itself is not
    // mounted.
    std::string state;
    if (!e.mountpoints.empty())
        state = "mounted on " + joinedNames(e.mountpoints);
    else if (!e.partitionmounts.empty())
        state = "partitions mounted on " + joinedNames(e.partitionmounts);
    if (d.readonly)
        state += (state.empty() ? "" : "; ") + std::string("read-only");
    if (!e.holders.empty())
        state += (state.empty() ? "" : "; ") + ("in use by " + joinedNames(e.holders));
    if (!e.volume.problem.empty())
        state += (state.empty() ? "" : "; ") + e.volume.problem;
    // A longer line is cut to 299 characters by snprintf. The column widths are minimums: a long
    // path pushes the rest to the right instead of being cut.
    char line[300];
    // A CD or DVD shows no length: the medium in the drive says little of
    // what can be read from it.
    const std::string size = e.drivetype == "CD/DVD" ? "" : std::to_string(d.size);
    // Partitions are not indented: typing a name jumps to its line, which
    // compares the line's text from its start.
    std::snprintf(line, sizeof line, "%-14s %13s %-9s %s%s%s", d.path.c_str(), size.c_str(), e.drivetype.c_str(),
                  content.c_str(), content.empty() || state.empty() ? "" : " ", state.c_str());
    std::string text = line;
    // Takes off the padding left after the drive type when neither content nor state follows.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

DeviceUsers usersOf(unsigned major, unsigned minor, const DiskRoots& roots) {
    const std::vector<BlockDevice> devices = listBlockDevices(roots.sysblock, roots.devdir);
    const BlockDevice* d = findDevice(devices, major, minor);
    if (!d)
        return {};
    // The null pointer says that the device's own mount points are not wanted apart from those of
    // its partitions.
    return users(*d, devices, readMountTable(roots.mountinfo), nullptr);
}
