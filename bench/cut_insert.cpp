// cutselect and insertpast on large files without a window: cut 4 KiB at
// the start of the file (the whole rest moves down), then insert it back
// (the rest moves up again), on files of 64 MiB, 256 MiB and 1 GiB. Each
// run checks that the content is what it was. Besides the time, the peak
// resident memory of the process is reported (the moved tail is held in
// memory, in the change blocks and in the undo records).
//
//     cmake --preset bench && cmake --build --preset bench --target bench_cut_insert
//     build/bench/bench/bench_cut_insert
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/copy_buffer.h"
#include "undrawn_editor.h"
#include "store/platform.h"

namespace {

constexpr int perLine = 16, lines = 23;
constexpr int64_t cutLength = 4096;

std::string benchFile(int64_t size) {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/zub-bench-cut-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0)
        std::abort();
    // A pattern every 4 KiB, so a move by 4 KiB changes what each block holds.
    std::vector<unsigned char> block(1 << 20);
    for (size_t i = 0; i < block.size(); i++)
        block[i] = static_cast<unsigned char>((i / 4096 + i) & 0xff);
    for (int64_t done = 0; done < size; done += static_cast<int64_t>(block.size()))
        if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
            std::abort();
    close(fd);
    return name;
}

class BenchEditor : public UndrawnEditor {
  public:
    explicit BenchEditor(const std::string& path) : UndrawnEditor(path, perLine, lines) {
        setposition(0);
        loadscreen();
        lengthchangefits = [](int64_t) { return true; };
    }
};

void CutThenInsert(benchmark::State& state) {
    const int64_t size = state.range(0) << 20;
    const std::string path = benchFile(size);
    for (auto _ : state) {
        BenchEditor e(path);
        unsigned char before[64], after[64];
        e.getwithflush(size - 64, 64, before);
        e.selection.selectanchor = 0;
        e.setposition(cutLength - 1);
        if (e.cutselect() != 0 || e.mem.filesize != size - cutLength)
            state.SkipWithError("cutselect failed");
        e.setposition(0);
        if (e.insertpast() != 0 || e.mem.filesize != size)
            state.SkipWithError("insertpast failed");
        e.getwithflush(size - 64, 64, after);
        if (std::memcmp(before, after, 64) != 0)
            state.SkipWithError("content changed");
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MiB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
    state.SetBytesProcessed(state.iterations() * size * 2);
    unlink(path.c_str());
}
BENCHMARK(CutThenInsert)->Arg(64)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
