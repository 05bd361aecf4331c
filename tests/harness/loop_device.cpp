/*
 * Prepares disks for tests: it builds an image with a partition table and attaches a backing file
 * through losetup. Both attaching and detaching go through runProgram, which forks, captures
 * standard output and reports success. The constructor leaves either a device path or a reason,
 * and detach empties the path.
 */
#include "harness/loop_device.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

Bytes damagedPartitionTable(int64_t disksectors) {
    // disksectors must be at least 1, as bytes up to 511 are written below.
    Bytes b(size_t(disksectors) * 512);
    auto entry = [&](int i, uint32_t start, uint32_t count) {
        uint8_t* e = b.data() + 446 + 16 * i;
        e[4] = 0x83;
        for (int k = 0; k < 4; ++k) {
            e[8 + k] = uint8_t(start >> (8 * k));
            e[12 + k] = uint8_t(count >> (8 * k));
        }
    };
    entry(0, 2048, 2048);
    // This entry ends at sector 4004096, past the end of a smaller disk.
    entry(1, 4096, 4000000);
    b[510] = 0x55;
    b[511] = 0xAA;
    return b;
}

bool runProgram(std::vector<std::string> argv, std::string* output) {
    int out[2];
    if (pipe(out) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // While the parent held a write end, the read loop would never see end of file.
    close(out[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    // Drained before waitpid, so a child that fills the pipe is not left blocked while the parent
    // waits.
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (output)
        *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

LoopDevice::LoopDevice(const std::string& backing, int sectorsize, bool partitions, bool readonly) {
    if (geteuid() != 0) {
        reason = "needs root to attach a loop device";
        return;
    }
    std::vector<std::string> argv = {"losetup", "-f", "--show"};
    if (sectorsize != 512)
        argv.insert(argv.end(), {"--sector-size", std::to_string(sectorsize)});
    if (partitions)
        argv.push_back("-P");
    if (readonly)
        argv.push_back("-r");
    argv.push_back(backing);
    if (!runProgram(argv, &device)) {
        // runProgram stores output even on failure, and detach takes a non-empty path as attached.
        device.clear();
        reason = "losetup failed (no loop support here?)";
    }
}

void LoopDevice::detach() {
    if (!device.empty())
        runProgram({"losetup", "-d", device});
    device.clear();
}
