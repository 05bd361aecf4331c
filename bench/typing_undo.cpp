// The cost of typing through the undo ring and of undoing, without a window
// (drawing is measured through the terminal by the view's benchmarks): hex
// digits typed into a 100 MiB sparse file, one record for the whole run;
// undo and redo of that run; 5,000 separate direct writes and their undo.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "datatypes/screen_part.h"
#include "undrawn_editor.h"

namespace {

constexpr int64_t fileSize = 100LL << 20;
constexpr int perLine = 18, lines = 23;

// A sparse file of fileSize bytes, removed at exit.
const std::string& sparseFile() {
    static std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string name = std::string(dir && *dir ? dir : "/tmp") + "/zub-bench-typing-XXXXXX";
        int fd = mkstemp(name.data());
        if (fd < 0 || ftruncate(fd, fileSize) != 0) std::abort();
        close(fd);
        std::atexit([] { unlink(sparseFile().c_str()); });
        return name;
    }();
    return path;
}

// An editor laid out by hand: the hex column active, cursor in the middle
// of the file.
class BenchEditor : public UndrawnEditor {
  public:
    BenchEditor() : UndrawnEditor(sparseFile(), perLine, lines) {
        parts[0]->pos = 0;
        screenstart = fileSize / 2;
        loadscreen();
    }
    void advanceaftertyping() override {
        ScreenPart* c = activecolumn();
        if (c->cursorright() != 0) return;
        if (cursoroffset + 1 < screenlen) {
            ++cursoroffset;
        } else {
            // The last item of the screen: the screen moves one row.
            flushscreen();
            screenstart += perLine;
            cursoroffset -= perLine - 1;
            loadscreen();
        }
    }
};

void TypeHexDigits(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<BenchEditor>();
        state.ResumeTiming();
        for (int i = 0; i < keys; ++i) e->parts[0]->typekey("0123456789abcdef"[i & 15]);
        e->flushscreen();
        benchmark::DoNotOptimize(e->undos.current);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
    state.SetLabel("keys");
}
BENCHMARK(TypeHexDigits)->Arg(2000);

void UndoRedoTypingRun(benchmark::State& state) {
    auto e = std::make_unique<BenchEditor>();
    for (int i = 0; i < 2000; ++i) e->parts[0]->typekey('7');
    e->flushscreen();
    for (auto _ : state) {
        benchmark::DoNotOptimize(e->undo());
        benchmark::DoNotOptimize(e->redo());
    }
}
BENCHMARK(UndoRedoTypingRun);

void SeparateWritesAndUndoAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<BenchEditor>();
        state.ResumeTiming();
        const unsigned char b = 1;
        for (int i = 0; i < FileEditor::MAXUNDO; ++i) e->putwithundo(int64_t(i) * 4096, &b, 1);
        while (e->undo() >= 0) {
        }
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * FileEditor::MAXUNDO);
}
BENCHMARK(SeparateWritesAndUndoAll)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
