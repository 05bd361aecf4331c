// The cost of the selection's bulk operations without a window: copying a
// 16 MiB selection into the copy buffer, writing 4 MiB as hex text (one line
// per 18 items) and reading that text back into the data.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "datatypes/screen_part.h"
#include "editor/copy_buffer.h"
#include "undrawn_editor.h"
#include "store/platform.h"

namespace {

constexpr int64_t fileSize = 64LL << 20;
constexpr int perLine = 18, lines = 23;

// A private directory for the bench's files, removed at exit with them.
const std::string& benchDir() {
    static std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/zub-bench-selection-XXXXXX";
        if (!mkdtemp(name.data())) std::abort();
        std::atexit([] {
            for (const char* file : {"/data", "/read-source"})
                unlink((benchDir() + file).c_str());
            rmdir(benchDir().c_str());
        });
        return name;
    }();
    return dir;
}

const std::string& sparseFile() {
    static std::string path = [] {
        std::string name = benchDir() + "/data";
        platform::Handle h = platform::openFile(name.c_str(), platform::OpenMode::createNew);
        if (h == platform::invalidHandle || !platform::setEndOfFile(h, fileSize)) std::abort();
        platform::closeFile(h);
        return name;
    }();
    return path;
}

// The hex column active, a selection from the start of the file to count
// bytes on.
class BenchEditor : public UndrawnEditor {
  public:
    explicit BenchEditor(int64_t count) : UndrawnEditor(sparseFile(), perLine, lines) {
        selection.selectanchor = 0;
        setposition(count - 1);
        loadscreen();
    }
};

void CopySelection(benchmark::State& state) {
    const int64_t count = 16LL << 20;
    BenchEditor e(count);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.copyselect());
    state.SetBytesProcessed(state.iterations() * count);
}
BENCHMARK(CopySelection)->Unit(benchmark::kMillisecond);

void SaveShownHex(benchmark::State& state) {
    const int64_t count = 4LL << 20;
    BenchEditor e(count);
    int n = 0;
    for (auto _ : state) {
        const std::string out = benchDir() + "/shown-" + std::to_string(n++);
        benchmark::DoNotOptimize(e.saveshowntext(out.c_str()));
        state.PauseTiming();
        unlink(out.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * count);
}
BENCHMARK(SaveShownHex)->Unit(benchmark::kMillisecond);

void ReadShownHex(benchmark::State& state) {
    const int64_t count = 4LL << 20;
    BenchEditor e(count);
    const std::string out = benchDir() + "/read-source";
    e.saveshowntext(out.c_str());
    platform::Handle h = platform::openFile(out.c_str(), platform::OpenMode::read);
    std::vector<char> text(static_cast<size_t>(platform::fileSize(h)) + 8);
    platform::readAt(h, 0, platform::fileSize(h), text.data());
    platform::closeFile(h);
    e.selection.selectanchor = NOTFOUND;
    for (auto _ : state) {
        e.setposition(0);
        benchmark::DoNotOptimize(e.readshowntext(text.data(), int64_t(text.size()) - 8));
    }
    state.SetBytesProcessed(state.iterations() * count);
}
BENCHMARK(ReadShownHex)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
