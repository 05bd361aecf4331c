// What a device holds, as libblkid finds it from the device's own bytes: the
// file system with its label, and the partition table of a whole disk. The
// device is opened read-only and read, never written.
#pragma once

#include <cstdint>
#include <string>

struct VolumeId {
    std::string fstype;      // file-system (or other content) type: "ext4", "vfat", "swap"
    std::string label;       // its label; empty when it has none
    std::string tabletype;   // partition table of a whole disk: "dos", "gpt"
    // Why the device could not be probed, as the system words it ("Permission
    // denied"), or what is wrong with its partition table; empty when nothing is.
    std::string problem;
};

// Probes the device (or image file) at path. disksize is the size the
// system gives the device, in bytes, to check the partitions of its table
// against (0: not checked). Never fails: what cannot be found stays empty
// and problem says why.
VolumeId probeVolume(const std::string& path, int64_t disksize);
