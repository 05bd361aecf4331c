// Recording keys byte by byte into a memory stream and into a mapped file:
// what the crash-safe recording costs per key.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "macros/streams/key_stream.h"

namespace {

constexpr int keysPerRun = 1 << 20;

// The cast keeps the low 8 bits, so the keys run through 0 to 255 4096 times.
void pushKeys(KeyStream& s) {
    for (int i = 0; i < keysPerRun; i++)
        s.push(static_cast<unsigned char>(i));
}

// Each iteration starts with a new stream, so its making, growth and release are timed too.
void BM_PushMemory(benchmark::State& state) {
    for (auto _ : state) {
        KeyStream s;
        pushKeys(s);
        benchmark::DoNotOptimize(s.unread());
    }
    state.SetItemsProcessed(state.iterations() * keysPerRun);
}

void BM_PushMapped(benchmark::State& state) {
    const char* tmp = getenv("TMPDIR");
    for (auto _ : state) {
        // Built anew each time, since mkstemp writes the chosen name over the X's.
        std::string name = std::string(tmp ? tmp : "/tmp") + "/zubbenchXXXXXX";
        const int fd = mkstemp(name.data());
        if (fd < 0) {
            state.SkipWithError("mkstemp failed");
            return;
        }
        KeyStream s;
        // Mapped before the first push, so that all the keys go through the file.
        s.mapfile(fd, name);
        pushKeys(s);
        benchmark::DoNotOptimize(s.unread());
    }
    state.SetItemsProcessed(state.iterations() * keysPerRun);
}

} // namespace

BENCHMARK(BM_PushMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushMapped)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
