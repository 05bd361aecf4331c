// Sorting name lists as the file and procedure lists do: random names, names
// already in order and in reverse order, by bytes and ignoring case.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ui/name_sort.h"

namespace {

// Each benchmark passes a starting order and a byteOrder flag to sortBench, which has makeNames
// build the strings once and then times sortNames on an array of pointers into them. The strings
// belong to the vector in sortBench and must outlive the pointers.
enum class Order { random, sorted, reversed };

std::vector<std::string> makeNames(int n, Order order) {
    // The fixed seed yields the same names on every call, so the cases differ in order and
    // comparison but not in data.
    std::mt19937 random(42);
    std::vector<std::string> names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names.push_back("File_" + std::to_string(random()) + ".dat");
    auto less = [](const std::string& a, const std::string& b) { return a < b; };
    if (order == Order::sorted)
        std::sort(names.begin(), names.end(), less);
    // Sorting ascending through reverse iterators puts the smallest name last: a, b, c ends up as
    // c, b, a.
    if (order == Order::reversed)
        std::sort(names.rbegin(), names.rend(), less);
    return names;
}

void sortBench(benchmark::State& state, Order order, int byteOrder) {
    const auto names = makeNames(static_cast<int>(state.range(0)), order);
    std::vector<char*> ptrs(names.size());
    for (auto _ : state) {
        // The pointers are put back in the strings' order with the clock stopped; otherwise a
        // later round would start from what the previous sort left behind.
        state.PauseTiming();
        for (size_t i = 0; i < names.size(); ++i)
            ptrs[i] = const_cast<char*>(names[i].c_str());
        state.ResumeTiming();
        sortNames(ptrs.data(), static_cast<int>(ptrs.size()), byteOrder);
        benchmark::DoNotOptimize(ptrs.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortRandomBytes(benchmark::State& s) { sortBench(s, Order::random, 1); }
void BM_SortRandomNoCase(benchmark::State& s) { sortBench(s, Order::random, 0); }
void BM_SortSorted(benchmark::State& s) { sortBench(s, Order::sorted, 1); }
void BM_SortReversed(benchmark::State& s) { sortBench(s, Order::reversed, 1); }

}  // namespace

BENCHMARK(BM_SortRandomBytes)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SortRandomNoCase)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SortSorted)->Arg(100000);
BENCHMARK(BM_SortReversed)->Arg(100000);
BENCHMARK_MAIN();
