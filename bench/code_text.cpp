// Copy as text and Paste from text on large selections: the text of 16 MiB
// in each form, written in the 64 KiB pieces the procedure reads, and the
// reading of 1 MiB of pasted hex and Base64.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "plugins/code_text.h"

namespace {

// The generator has a fixed seed, so every run formats and parses the same bytes and results can
// be compared between runs.
std::vector<unsigned char> randomBytes(size_t n) {
    std::mt19937 random(7);
    std::vector<unsigned char> b(n);
    for (auto& c : b)
        c = static_cast<unsigned char>(random());
    return b;
}

// The input is made once before the loop, so only the writing of the text is timed. The pieces are
// all full: 16 MiB / 64 KiB = 256 calls of add. The size must stay a multiple of piece, because
// add is always told a whole piece.
void formatBench(benchmark::State& state, CodeForm form) {
    const auto bytes = randomBytes(16 << 20);
    constexpr size_t piece = 64 * 1024;
    for (auto _ : state) {
        std::string out;
        // Reserved from the form's expansion plus 128 bytes, so text that fits is appended without
        // moving the string.
        out.reserve(bytes.size() * codeFormExpansion(form) + 128);
        CodeWriter w(form, out);
        for (size_t done = 0; done < bytes.size(); done += piece)
            w.add(bytes.data() + done, piece);
        w.finish();
        benchmark::DoNotOptimize(out.data());
    }
    // The rate counts the bytes put in, not the longer text that comes out.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void parseBench(benchmark::State& state, CodeForm form) {
    const auto bytes = randomBytes(1 << 20);
    // Formatted outside the loop, so the timed part is parsePastedText alone.
    const std::string text = formatAsCode(form, bytes.data(), bytes.size());
    for (auto _ : state) {
        const PastedBytes p = parsePastedText(text);
        benchmark::DoNotOptimize(p.bytes.data());
    }
    // Counts the 1 MiB the text stands for, not the characters read.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_FormatCArray(benchmark::State& s) { formatBench(s, CodeForm::cArray); }
void BM_FormatPython(benchmark::State& s) { formatBench(s, CodeForm::pythonBytes); }
void BM_FormatBase64(benchmark::State& s) { formatBench(s, CodeForm::base64); }
void BM_FormatHex(benchmark::State& s) { formatBench(s, CodeForm::hexText); }
void BM_ParseHex(benchmark::State& s) { parseBench(s, CodeForm::hexText); }
void BM_ParseBase64(benchmark::State& s) { parseBench(s, CodeForm::base64); }

}  // namespace

BENCHMARK(BM_FormatCArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatPython)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatBase64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBase64)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
