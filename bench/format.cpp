// Formatting 1 MiB of file bytes into column text through formatitems, the
// path every redraw and every "save as shown text" takes: as 4-byte
// hexadecimal numbers, as text, and as both behind a byte-order filter and
// inside a record. Reports MB/s and the heap allocations per item (expected
// 0: scratch areas live on the stack).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/digit.h"
#include "filters/reverse.h"
#include "harness/counting_allocator.h"
#include "harness/fake_editor.h"


namespace {

constexpr int mebibyte = 1 << 20;

const std::vector<unsigned char>& filebytes() {
    static std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> v(mebibyte);
        std::mt19937 rng(1);
        for (auto& c : v) c = static_cast<unsigned char>(rng());
        return v;
    }();
    return bytes;
}

// Formats the whole mebibyte with d, one line of 64 bytes at a time, as the
// screen and the text export do.
void formatmebibyte(benchmark::State& state, ScreenPart& d) {
    const auto& bytes = filebytes();
    const int line = 64 - 64 % d.filebytes;
    std::vector<char> text(static_cast<std::size_t>(line / d.filebytes) * (d.width + d.apart) + 16);
    long items = 0;
    long before = allocations.load();
    for (auto _ : state) {
        for (int o = 0; o + line <= mebibyte; o += line) {
            benchmark::DoNotOptimize(d.formatitems(bytes.data() + o, text.data(), line));
            items += line / d.filebytes;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * mebibyte);
    state.counters["allocs/item"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(items);
}

void BM_FormatHexDigit4(benchmark::State& state) {
    FakeEditor e;
    Digit d(&e, 16, 4);
    formatmebibyte(state, d);
}
BENCHMARK(BM_FormatHexDigit4);

void BM_FormatAscii(benchmark::State& state) {
    FakeEditor e;
    Ascii a(&e);
    formatmebibyte(state, a);
}
BENCHMARK(BM_FormatAscii);

void BM_FormatHexDigit4Reversed(benchmark::State& state) {
    FakeEditor e;
    Digit d(&e, 16, 4);
    d.addfilter(new Reverse(4, 1));
    formatmebibyte(state, d);
}
BENCHMARK(BM_FormatHexDigit4Reversed);

void BM_FormatDecimalDigit16(benchmark::State& state) {
    FakeEditor e;
    Digit d(&e, 10, 16);
    formatmebibyte(state, d);
}
BENCHMARK(BM_FormatDecimalDigit16);

void BM_FormatRecord(benchmark::State& state) {
    FakeEditor e;
    Contains c(&e);
    c.insert(new Digit(&e, 10, 4), -1);
    c.insert(new Ascii(&e), -1);
    c.insert(new Digit(&e, 16, 2), -1);
    c.recompute();
    formatmebibyte(state, c);
}
BENCHMARK(BM_FormatRecord);

// Parsing the text of 4-byte hexadecimal items back into bytes, as the
// search dialog turns its text into bytes.
void BM_ParseHexDigit4(benchmark::State& state) {
    FakeEditor e;
    Digit d(&e, 16, 4);
    const auto& bytes = filebytes();
    std::vector<char> text(static_cast<std::size_t>(mebibyte / 4) * 9);
    int n = d.formatitems(bytes.data(), text.data(), mebibyte);
    std::vector<unsigned char> out(mebibyte);
    long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(d.parseitems(text.data(), out.data(), n));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * mebibyte);
    state.counters["allocs/item"] = static_cast<double>(allocations.load() - before) /
                                    (static_cast<double>(state.iterations()) * (mebibyte / 4));
}
BENCHMARK(BM_ParseHexDigit4);

}  // namespace

BENCHMARK_MAIN();
