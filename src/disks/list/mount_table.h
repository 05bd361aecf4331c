// The mounted file systems as the kernel lists them in a mountinfo file
// (/proc/self/mountinfo): which device each is on and where it is mounted.
// The disk list and the save of a device use it to tell that writing the
// device would go under a mounted file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MountEntry {
    unsigned major = 0, minor = 0; // device number of the mounted device
    std::string mountpoint;        // where it is mounted, escapes decoded
    std::string fstype;            // file-system type as mounted ("ext4")
    std::string source;            // what was mounted ("/dev/loop0"), escapes decoded
};

// Parses the text of a mountinfo file. Lines that do not have the fields of
// the format are skipped. Cost: linear in the text.
std::vector<MountEntry> parseMountinfo(std::string_view text);
// Reads and parses the mountinfo file at path; empty when it cannot be read.
std::vector<MountEntry> readMountTable(const std::string& path);
