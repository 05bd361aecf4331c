// Copy and paste of large selections through the editor's procedures, on a
// real file in the page cache: for 16 MiB and 256 MiB (or the sizes in MiB
// given as arguments) the time and rate of copyselect and of pastselect,
// and the memory each adds at its peak beyond what the process held before
// (VmHWM, reset through /proc/self/clear_refs, less VmRSS before). The
// paste goes over unchanged bytes of the file, the usual case, with its
// undo record; then it is undone and redone.
//
// usage: bench_copy_paste [MIB...]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/copy_buffer.h"
#include "undrawn_editor.h"
#include "store/platform.h"

namespace {

constexpr int perLine = 18, lines = 23;

// VmRSS or VmHWM of this process, in KiB.
long statusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A file of n pseudo-random bytes in a directory of its own.
std::string makeFile(int64_t n) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/zub-bench-copy-XXXXXX";
    if (!mkdtemp(dir.data()))
        std::abort();
    const std::string path = dir + "/data";
    platform::Handle h = platform::openFile(path.c_str(), platform::OpenMode::createNew);
    if (h == platform::invalidHandle)
        std::abort();
    std::vector<unsigned char> chunk(1 << 20);
    uint64_t x = 0x9e3779b97f4a7c15u;
    for (int64_t at = 0; at < n; at += int64_t(chunk.size())) {
        for (auto& b : chunk) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            b = static_cast<unsigned char>(x);
        }
        platform::writeAt(h, at, int64_t(chunk.size()), chunk.data());
    }
    platform::closeFile(h);
    return path;
}

// The hex column active on a window that is never drawn.
class BenchEditor : public UndrawnEditor {
  public:
    explicit BenchEditor(const std::string& path) : UndrawnEditor(path, perLine, lines) { loadscreen(); }
};

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void report(const char* what, int64_t bytes, double s, long baseKib) {
    const long added = statusKib("VmHWM:") - baseKib;
    std::printf("%-6s %5lld MiB  %7.3f s  %6.2f GB/s  peak +%7.1f MiB (%.2fx the selection)\n", what,
                static_cast<long long>(bytes >> 20), s, double(bytes) / s / 1e9, added / 1024.0,
                added * 1024.0 / double(bytes));
}

void run(int64_t size) {
    const std::string path = makeFile(2 * size);
    {
        BenchEditor e(path);
        e.selection.selectanchor = 0;
        e.setposition(size - 1);
        e.loadscreen();
        long base = statusKib("VmRSS:");
        resetPeak();
        auto start = std::chrono::steady_clock::now();
        if (e.copyselect() != 0)
            std::abort();
        report("copy", size, seconds(start), base);

        e.selection.selectanchor = NOTFOUND;
        e.setposition(size);
        e.loadscreen();
        base = statusKib("VmRSS:");
        resetPeak();
        start = std::chrono::steady_clock::now();
        if (e.pastselect() != 0)
            std::abort();
        report("paste", size, seconds(start), base);

        // The paste undone (its bytes put back from the file) and redone.
        for (auto [what, step] : {std::pair{"undo", &FileEditor::undo}, std::pair{"redo", &FileEditor::redo}}) {
            base = statusKib("VmRSS:");
            resetPeak();
            start = std::chrono::steady_clock::now();
            if ((e.*step)() < 0)
                std::abort();
            report(what, size, seconds(start), base);
        }
    }
    copybuffer.bytes = {};
    copybuffer.copylength = 0;
    copybuffer.copydatatype.reset();
    unlink(path.c_str());
    rmdir(path.substr(0, path.rfind('/')).c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int64_t> sizes;
    for (int i = 1; i < argc; i++)
        sizes.push_back(std::atoll(argv[i]) << 20);
    if (sizes.empty())
        sizes = {16LL << 20, 256LL << 20};
    for (int64_t size : sizes)
        run(size);
    return 0;
}
