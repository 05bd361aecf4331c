// Item conversions of the signed, float, time, flag and EBCDIC datatypes and
// the filters: one item formatted
// (or parsed) per iteration, as drawing a screen does for every visible
// item. Run: cmake --preset bench && cmake --build --preset bench &&
// build/bench/bench/bench_datatype_items
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "harness/fake_editor.h"
#include "datatypes/ascii.h"
#include "datatypes/bit_flags.h"
#include "datatypes/digit.h"
#include "datatypes/floating.h"
#include "datatypes/registry.h"
#include "datatypes/signed.h"
#include "datatypes/time_stamp.h"
#include "filters/duplicate.h"
#include "filters/skip.h"
#include "filters/translate.h"

namespace {

// Seeded with a constant, so each benchmark gets the same data in every run.
std::vector<unsigned char> randombytes(std::size_t n) {
    std::mt19937 rng(1);
    std::vector<unsigned char> b(n);
    for (auto& c : b) c = static_cast<unsigned char>(rng());
    return b;
}

// Formats consecutive items of a 1 MiB buffer with d, one per iteration.
void formatloop(benchmark::State& state, ScreenPart* d) {
    std::vector<unsigned char> data = randombytes(1 << 20);
    // The width and the item size are taken from d here, once. A caller must therefore have set
    // its bytes and filters before the call.
    std::string out(static_cast<std::size_t>(d->width) + 100, ' ');
    std::size_t off = 0, fb = static_cast<std::size_t>(d->filebytes);
    for (auto _ : state) {
        d->formatitem(data.data() + off, out.data());
        benchmark::DoNotOptimize(out.data());
        off += fb;
        // Starts over when the next item would not fit whole. With 4-byte items that is after
        // 262144 items, and with a size that does not divide 1 MiB the odd bytes at the end are
        // left out.
        if (off + fb > data.size()) off = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Signed(benchmark::State& state) {
    FakeEditor e;
    Signed s(&e);
    s.setbytes(static_cast<int>(state.range(0)));
    formatloop(state, &s);
}
// The arguments are item sizes in bytes, handed to setbytes.
BENCHMARK(BM_Signed)->Arg(4)->Arg(8)->Arg(16)->Arg(64);

void BM_Float(benchmark::State& state) {
    FakeEditor e;
    Float f(&e);
    f.setbytes(static_cast<int>(state.range(0)));
    formatloop(state, &f);
}
BENCHMARK(BM_Float)->Arg(4)->Arg(8)->Arg(16);

void BM_TimeUtc(benchmark::State& state) {
    FakeEditor e;
    Time_t<UtcClock> t(&e);
    t.setbytes(4);
    formatloop(state, &t);
}
BENCHMARK(BM_TimeUtc);

// Same size and same data as BM_TimeUtc, so the difference between the two is the cost of the
// clock type.
void BM_TimeLocal(benchmark::State& state) {
    FakeEditor e;
    Time_t<LocalClock> t(&e);
    t.setbytes(4);
    formatloop(state, &t);
}
BENCHMARK(BM_TimeLocal);

void BM_BitFlags(benchmark::State& state) {
    FakeEditor e;
    BitFlags b(&e);
    b.setbytes(8);
    std::string conf;
    // One name for each of the 64 bits of the 8-byte item: F0,F1 and so on to F63, where a
    // backquote takes the place of the comma.
    for (int i = 0; i < 64; ++i) {
        conf += 'F';
        conf += std::to_string(i);
        conf += i == 63 ? '`' : ',';
    }
    b.setconf((conf + "-`|`1").c_str());
    formatloop(state, &b);
}
BENCHMARK(BM_BitFlags);

// A Translate of n pairs with 2-byte values on an Ascii of the longest label.
void BM_TranslateRead(benchmark::State& state) {
    FakeEditor e;
    auto* a = new Ascii(&e);
    // Frees the Ascii when the benchmark returns; formatloop only borrows it.
    std::unique_ptr<ScreenPart> owner(a);
    auto* t = new Translate(2, 1);
    for (int i = 0; i < state.range(0); ++i) {
        // The low byte comes first: pair 4096 gets the bytes 00 10. With 65536 pairs every 2-byte
        // value has a label, while with 16 nearly all the random items have none.
        std::string value = {static_cast<char>(i), static_cast<char>(i >> 8)};
        t->insertpair("LABEL" + std::to_string(i), value);
    }
    t->setdefault("?");
    a->addfilter(t);
    // Read after the last pair and the default are in, so the column is sized for the finished
    // table.
    a->setbytes(t->screenbytes);
    formatloop(state, a);
}
BENCHMARK(BM_TranslateRead)->Arg(16)->Arg(4096)->Arg(65536);

void BM_TranslateWrite(benchmark::State& state) {
    FakeEditor e;
    Translate t(2, 1);
    for (int i = 0; i < state.range(0); ++i) {
        std::string value = {static_cast<char>(i), static_cast<char>(i >> 8)};
        t.insertpair("LABEL" + std::to_string(i), value);
    }
    // A label from the middle of the table, LABEL8 of 16 or LABEL32768 of 65536, padded with
    // spaces to the full field as it would stand on the screen.
    std::string label = "LABEL" + std::to_string(state.range(0) / 2);
    label.resize(static_cast<std::size_t>(t.screenbytes), ' ');
    unsigned char file[2];
    for (auto _ : state) {
        int n = static_cast<int>(label.size());
        t.write(reinterpret_cast<const unsigned char*>(label.data()), n, file);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_TranslateWrite)->Arg(16)->Arg(65536);

// Both filters are in place before formatloop reads the item size, so the loop steps by what the
// whole chain takes.
void BM_SkipDuplicateChain(benchmark::State& state) {
    FakeEditor e;
    Digit d(&e, 16, 8);
    d.addfilter(new Duplicate(8, 2));
    d.addfilter(new Skip(8, 2, 2));
    formatloop(state, &d);
}
BENCHMARK(BM_SkipDuplicateChain);

void BM_BitfieldRecord(benchmark::State& state) {
    FakeEditor e;
    Digit d(&e, 16, 4);
    // findfilter gives a function that builds the filter from its settings text and the column it
    // will serve.
    Filter* b = findfilter("Bitfield", 8)(0, 0, "1:20:4:3;1,5;1,c;2,c;2,", &d);
    d.addfilter(b);
    // Must come before formatloop, which sizes its buffer and its steps from d only once.
    d.recompute();
    formatloop(state, &d);
}
BENCHMARK(BM_BitfieldRecord);

}  // namespace

BENCHMARK_MAIN();
