// Real block devices for tests: loop devices over files in a temporary
// directory, attached with losetup and detached when the object goes away.
// They need root and loop support; a test that cannot have one skips with
// the reason the object gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "harness/temp_dir.h"

// A disk of disksectors 512-byte sectors holding a DOS partition table whose
// partition 1 fits and partition 2 claims sectors far past the end.
Bytes damagedPartitionTable(int64_t disksectors);

// Runs argv (no shell), standard error thrown away. Returns true when it
// exited with 0; its standard output, without the trailing line break, goes
// to *output when given.
bool runProgram(std::vector<std::string> argv, std::string* output = nullptr);

class LoopDevice {
  public:
    // Attaches backing with sectorsize-byte logical sectors; partitions
    // makes the kernel read its partition table (losetup -P), readonly
    // makes the device refuse writes (losetup -r).
    LoopDevice(const std::string& backing, int sectorsize = 512, bool partitions = false, bool readonly = false);
    ~LoopDevice() { detach(); }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    // losetup -d. A device still open stays usable until its last close.
    void detach();
    // The device node, "/dev/loopN"; empty when none is attached, and then
    // reason says why.
    const std::string& path() const { return device; }
    std::string reason;

  private:
    std::string device;
};
