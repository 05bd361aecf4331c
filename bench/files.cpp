// The file dialog's listing of large directories, and save as of a named
// file (a whole copy, flushed to storage) for growing sizes.
// Run: cmake --preset bench && cmake --build --preset bench --target bench_files
//      && build/bench/bench/bench_files
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "ui/file_list.h"

namespace {

// A directory of its own under TMPDIR, removed when the benchmark ends.
struct BenchDir {
    std::string path;
    BenchDir() {
        const char* base = getenv("TMPDIR");
        path = std::string(base && *base ? base : "/tmp") + "/zubbench.XXXXXX";
        if (!mkdtemp(path.data()))
            path.clear();
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
};

void BM_ListDirectory(benchmark::State& state) {
    BenchDir dir;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; i++) {
        std::string name = dir.path + "/f" + std::to_string(i * 7919 % n) + (i % 2 ? ".bin" : ".TXT");
        close(open(name.c_str(), O_CREAT | O_WRONLY, 0644));
    }
    const std::string start = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    FileLists lists;
    for (auto _ : state) {
        benchmark::DoNotOptimize(listDirectory(state.range(1) ? "*.bin" : "*", lists));
    }
    std::filesystem::current_path(start);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListDirectory)->Args({1000, 0})->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

void BM_SaveAsCopy(benchmark::State& state) {
    BenchDir dir;
    const std::string source = dir.path + "/source";
    {
        int fd = open(source.c_str(), O_CREAT | O_WRONLY, 0644);
        std::string chunk(1 << 20, 'z');
        for (int64_t i = 0; i < state.range(0); i++)
            if (write(fd, chunk.data(), chunk.size()) < 0)
                break;
        close(fd);
    }
    FileEditor* e = openEditor(source);
    const std::string target = dir.path + "/copy";
    for (auto _ : state) {
        unlink(target.c_str());
        if (e->saveunder(target.c_str()) != 0)
            state.SkipWithError("save as failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) << 20);
    editorList.editors.clear();
    editorList.count = 0;
    editorList.current = -1;
}
BENCHMARK(BM_SaveAsCopy)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
