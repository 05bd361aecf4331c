// How long selectdisk takes to build its list, and a save to a device to
// ask what uses it: listDisks (sysfs, the mount table and one libblkid probe
// per device) and usersOf (sysfs and the mount table only), on this machine
// and on a fake tree of DISKS disks with four partitions each (image files
// as device nodes, every partition holding an ext4 superblock).
// Usage: bench_disk_list [DISKS]   (default 64; needs mkfs.ext4)
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "disks/list/disk_list.h"
#include "store_common.h"

namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text << "\n";
}

void copyHead(const fs::path& from, const fs::path& to, size_t bytes) {
    std::ifstream in(from, std::ios::binary);
    std::vector<char> b(bytes);
    in.read(b.data(), std::streamsize(bytes));
    std::ofstream(to, std::ios::binary).write(b.data(), in.gcount());
}

// The fastest of runs calls of f, in microseconds.
template <class F>
double fastest(int runs, F f) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, secondsSince(t0) * 1e6);
    }
    return best;
}

DiskRoots fakeMachine(const fs::path& root, int disks) {
    const fs::path image = root / "ext4.img";
    std::ofstream(image, std::ios::binary).write(std::string(2 << 20, '\0').data(), 2 << 20);
    const std::string mkfs = "mkfs.ext4 -q -F -L BENCH " + image.string() + " >/dev/null 2>&1";
    if (std::system(mkfs.c_str()) != 0) {
        std::fprintf(stderr, "mkfs.ext4 failed\n");
        std::exit(1);
    }
    std::string mounts;
    for (int d = 0; d < disks; ++d) {
        const std::string name = "sd" + std::to_string(d);
        put(root / "sys/block" / name / "dev", "8:" + std::to_string(d * 16));
        put(root / "sys/block" / name / "size", "8388608");
        put(root / "sys/block" / name / "queue/logical_block_size", "512");
        std::ofstream(root / "dev" / name, std::ios::binary).write(std::string(4096, '\0').data(), 4096);
        for (int p = 1; p <= 4; ++p) {
            const std::string part = name + "p" + std::to_string(p);
            const std::string dev = "8:" + std::to_string(d * 16 + p);
            put(root / "sys/block" / name / part / "dev", dev);
            put(root / "sys/block" / name / part / "size", "2097152");
            put(root / "sys/block" / name / part / "partition", std::to_string(p));
            copyHead(image, root / "dev" / part, 64 << 10);
            if (p == 1)
                mounts += "1 1 " + dev + " / /mnt/" + part + " rw - ext4 /dev/" + part + " rw\n";
        }
    }
    put(root / "mountinfo", mounts);
    return {(root / "sys/block").string(), (root / "mountinfo").string(), (root / "dev").string()};
}

} // namespace

int main(int argc, char** argv) {
    const int disks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 64;
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/zubbench.XXXXXX";
    if (!mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = dir;
    fs::create_directories(root / "dev");

    size_t here = 0;
    const double hereUs = fastest(5, [&] { here = listDisks().size(); });
    std::printf("%-34s %6zu entries %10.1f us\n", "listDisks, this machine", here, hereUs);

    const DiskRoots fake = fakeMachine(root, disks);
    size_t listed = 0;
    const double listUs = fastest(5, [&] { listed = listDisks(fake).size(); });
    std::printf("%-34s %6zu entries %10.1f us  (%.1f us an entry)\n", "listDisks, fake tree", listed, listUs,
                listUs / double(std::max<size_t>(1, listed)));
    const double usersUs = fastest(20, [&] { usersOf(8, 0, fake); });
    std::printf("%-34s %6s         %10.1f us\n", "usersOf one disk, fake tree", "", usersUs);
    fs::remove_all(root);
    return 0;
}
