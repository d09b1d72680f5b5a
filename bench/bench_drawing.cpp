// A drawing of 100,000 lines and 10,000 texts laid out like plan sheets
// (short sides, point marks, numbers and lengths over an A4 sheet):
//   save and load (MB/s, target >= 100), painting it whole into a
//   3000 x 2000 image (target < 150 ms), and the heap the loaded model
//   holds (counter model_MB, target < 60).
#include "drawing/DrawingEditorModel.h"
#include "drawing/render/DrawingExport.h"
#include "drawing/render/DrawingRenderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>
#include <memory>
#include <random>

using namespace zorel::drawing;

namespace {

// The drawing's size; all of it comes from build.
constexpr int kLines = 100000;
constexpr int kTexts = 10000;

// The fixed seed gives the same drawing every run, so sizes and times compare across runs. Line
// starts fall in 10..200 by 10..287 mm on the sheet, each side up to 6 mm per axis.
void build(DrawingEditorModel& m) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> x(10, 200), y(10, 287), d(-6, 6);
    for (int i = 0; i < kLines; ++i) {
        double x0 = x(rng), y0 = y(rng);
        m.addLine({x0, y0}, {x0 + d(rng), y0 + d(rng)});
    }
    m.context().setFontSize(8);
    for (int i = 0; i < kTexts; ++i) {
        double x0 = x(rng), y0 = y(rng);
        // Odd i gives a plain number, even i a length: i 1000 gives "3,25", i 1001 gives "1001".
        std::string text = (i % 2) ? std::to_string(i) : std::to_string(i % 997) + ",25";
        m.addText({x0, y0}, {x0 + 20, y0 + 6}, text);
    }
}

// Built and saved once, then shared by the load and render benchmarks and as the byte count for
// file saves.
const std::string& fileBytes() {
    static const std::string bytes = [] {
        DrawingEditorModel m;
        build(m);
        return m.saveToBytes();
    }();
    return bytes;
}

// uordblks is glibc's count of bytes in allocated chunks; its rise across a load is the heap the
// model holds.
double heapMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_DrawingSave(benchmark::State& state) {
    DrawingEditorModel m;
    build(m);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = m.saveToBytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    // Bytes per iteration let the library report MB/s.
    state.SetBytesProcessed(static_cast<std::int64_t>(size) * state.iterations());
    state.counters["file_MB"] = size / (1024.0 * 1024.0);
}
BENCHMARK(BM_DrawingSave)->Unit(benchmark::kMillisecond);

void BM_DrawingSaveFile(benchmark::State& state) {
    DrawingEditorModel m;
    build(m);
    auto path = std::filesystem::temp_directory_path() / "zorel-bench-drawing.uch";
    for (auto _ : state) {
        m.saveToFile(path);
    }
    // Counts the serialized size as the bytes each save writes.
    state.SetBytesProcessed(static_cast<std::int64_t>(fileBytes().size()) * state.iterations());
    std::filesystem::remove(path);
}
BENCHMARK(BM_DrawingSaveFile)->Unit(benchmark::kMillisecond);

void BM_DrawingLoad(benchmark::State& state) {
    const std::string& bytes = fileBytes();
    double model = 0;
    for (auto _ : state) {
        double before = heapMb();
        auto m = std::make_unique<DrawingEditorModel>();
        m->loadFromBytes(bytes);
        // Timing pauses here, so the heap reading and freeing the model fall outside the load
        // time.
        state.PauseTiming();
        // Overwritten each iteration; the counter reports the last load.
        model = heapMb() - before;
        benchmark::DoNotOptimize(m->layers().objectCount());
        m.reset(); // freeing the model is not part of loading
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
    state.counters["model_MB"] = model;
}
BENCHMARK(BM_DrawingLoad)->Unit(benchmark::kMillisecond);

void BM_DrawingLoadFile(benchmark::State& state) {
    // The file is made from the shared bytes by a load and a save before timing starts.
    auto path = std::filesystem::temp_directory_path() / "zorel-bench-drawing-load.uch";
    {
        DrawingEditorModel m;
        m.loadFromBytes(fileBytes());
        m.saveToFile(path);
    }
    for (auto _ : state) {
        auto m = std::make_unique<DrawingEditorModel>();
        m->loadFromFile(path);
        state.PauseTiming();
        benchmark::DoNotOptimize(m->layers().objectCount());
        m.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(fileBytes().size()) * state.iterations());
    std::filesystem::remove(path);
}
BENCHMARK(BM_DrawingLoadFile)->Unit(benchmark::kMillisecond);

void BM_DrawingRender(benchmark::State& state) {
    DrawingEditorModel m;
    m.loadFromBytes(fileBytes());
    for (auto _ : state) {
        QImage img = render::renderToImage(m, QSize(3000, 2000));
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DrawingRender)->Unit(benchmark::kMillisecond);

// The plan's sequence on the whole drawing: select all, group, copy,
// ungroup, duplicate, delete; each pass over the layer once.
void BM_DrawingEditAll(benchmark::State& state) {
    DrawingEditorModel m;
    m.loadFromBytes(fileBytes());
    // Every pass starts from the state the previous one left; the objects counter shows the count
    // after the last pass, so any growth is visible.
    for (auto _ : state) {
        m.selectAll();
        m.groupSelection();
        std::string clip = m.copySelection();
        m.ungroupSelection();
        m.duplicateSelection();
        m.deleteSelection();
        benchmark::DoNotOptimize(clip.size());
    }
    state.counters["objects"] = static_cast<double>(m.layers().objectCount());
}
BENCHMARK(BM_DrawingEditAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The guard lives across every benchmark, so the Qt painting inside them runs under it.
    render::GuiApplicationGuard gui;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
