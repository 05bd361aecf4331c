// One item of each layout of the format library formatted per iteration, as
// drawing a row of a layout column does: the cost of a wide record with
// value labels, bit masks and nested records against the plain fields.
// Run: cmake --preset bench && cmake --build --preset bench --target
// bench_format_layouts && build/bench/bench/bench_format_layouts
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "datatypes/datatype_file.h"
#include "harness/fake_editor.h"

namespace {

// data/misc beside this file's folder (CMake compiles it by its full path).
const std::string library = [] {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/data/misc";
}();

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void formatLayout(benchmark::State& state, const std::string& path) {
    FakeEditor e;
    e.setfile(std::string(8, 0), 8);
    const std::string text = readText(path);
    if (readdatatypes(&e, text.data(), text.size(), false) != 0 || e.parts.size() != 1) {
        state.SkipWithError("the layout does not read");
        return;
    }
    ScreenPart* d = e.parts[0].get();
    std::mt19937 rng(1);
    std::vector<unsigned char> data(std::size_t(1) << 20);
    for (auto& c : data) c = static_cast<unsigned char>(rng());
    std::string out(static_cast<std::size_t>(d->width) + 100, ' ');
    const std::size_t fb = static_cast<std::size_t>(d->filebytes);
    std::size_t off = 0;
    for (auto _ : state) {
        d->formatitem(data.data() + off, out.data());
        benchmark::DoNotOptimize(out.data());
        off += fb;
        if (off + fb > data.size()) off = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(fb));
}

// One benchmark per file of the library, named after it.
const bool registered = [] {
    DIR* dir = opendir(library.c_str());
    if (!dir) return false;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".zubda") == 0) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        benchmark::RegisterBenchmark(("BM_Format/" + name.substr(0, name.size() - 6)).c_str(),
                                     [path = library + "/" + name](benchmark::State& s) { formatLayout(s, path); });
    return true;
}();

} // namespace

BENCHMARK_MAIN();
