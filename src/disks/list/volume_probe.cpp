/*
 * Probes a device with libblkid in up to two passes. The first asks for the type, label and
 * partition table type. Only when it finds a table and no problem does a second probe list the
 * partitions, to compare their ends with the disk size. Failures come back as text in problem, not
 * as exceptions or codes.
 */
#include "disks/list/volume_probe.h"

#include <blkid/blkid.h>

#include <cerrno>
#include <cstdio>

#include "store/platform.h"

namespace {

std::string lookup(blkid_probe probe, const char* name) {
    const char* value = nullptr;
    // The value belongs to the probe, so it is returned as a copy that outlives blkid_free_probe.
    if (blkid_probe_lookup_value(probe, name, &value, nullptr) == 0 && value)
        return value;
    return "";
}

std::string systemReason(int error, const char* otherwise) {
    return error != 0 ? platform::errorText(error) : otherwise;
}

// Partitions of the table that reach past the end of the disk: the table is
// damaged, or was made for a larger disk.
std::string checkPartitions(blkid_probe probe, int64_t disksize) {
    blkid_partlist list = blkid_probe_get_partitions(probe);
    // A size of 0 means unknown; without this test every partition would seem to end past the
    // disk.
    if (!list || disksize <= 0)
        return "";
    const int n = blkid_partlist_numof_partitions(list);
    for (int i = 0; i < n; ++i) {
        blkid_partition part = blkid_partlist_get_partition(list, i);
        // libblkid counts in 512-byte sectors whatever the device's size.
        const int64_t end = (int64_t(blkid_partition_get_start(part)) +
                             int64_t(blkid_partition_get_size(part))) * 512;
        // Start 2048 and size 4096 give 6144 * 512 = 3145728 bytes; a disk of exactly that size
        // passes. The first partition beyond the end is the one reported.
        if (end > disksize) {
            char text[120];
            std::snprintf(text, sizeof text, "partition %d ends past the end of the disk",
                          blkid_partition_get_partno(part));
            return text;
        }
    }
    return "";
}

} // namespace

VolumeId probeVolume(const std::string& path, int64_t disksize) {
    VolumeId id;
    // Cleared so that an error left by an earlier call is not given as the reason.
    errno = 0;
    blkid_probe probe = blkid_new_probe_from_filename(path.c_str());
    if (!probe) {
        id.problem = "not readable: " + systemReason(errno, "no data");
        return id;
    }
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE);
    blkid_probe_enable_partitions(probe, 1);
    blkid_probe_set_partitions_flags(probe, BLKID_PARTS_ENTRY_DETAILS);
    errno = 0;
    const int found = blkid_do_safeprobe(probe);
    // A result of 1 means nothing was recognised: it matches no branch, and all fields stay empty.
    // The -2 has to be tested before the general negative case.
    if (found == 0) {
        id.fstype = lookup(probe, "TYPE");
        id.label = lookup(probe, "LABEL");
        id.tabletype = lookup(probe, "PTTYPE");
    } else if (found == -2) {
        id.problem = "more than one kind of content found";
    } else if (found < 0) {
        id.problem = "partition table unreadable: " + systemReason(errno, "read failed");
    }
    if (id.problem.empty() && !id.tabletype.empty()) {
        // A fresh probe, since safeprobe keeps only the values.
        blkid_free_probe(probe);
        probe = blkid_new_probe_from_filename(path.c_str());
        if (probe)
            id.problem = checkPartitions(probe, disksize);
    }
    if (probe)
        blkid_free_probe(probe);
    return id;
}
