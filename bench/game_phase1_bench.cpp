// The first examination scene: building it with a warm texture cache, and one frame (update
// and draw list) while the patient breathes and blinks and the finger holds the thermometer,
// with and without the finger moving.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawList.h"
#include "phases/Phase1.h"
#include "shell/GameState.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void setUp() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setDesignResolution({768, 1024});
    director.setFrameSize({768, 1024});
    const char* assets = std::getenv("PELVARO_ASSETS");
    engine::FileUtils::instance().setAssetDirectory(assets ? assets : PELVARO_ASSET_DIR);
    resetGameState();
}

void BM_Phase1Build(benchmark::State& state) {
    setUp();
    // Warm the texture cache and the particle definitions' textures.
    engine::Scene* warm = Phase1::scene();
    warm->retain();
    engine::AutoreleasePool::instance().drain();
    warm->release();
    for (auto _ : state) {
        engine::Scene* scene = Phase1::scene();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();  // the scene goes with it
        state.ResumeTiming();
    }
}

// A running first examination, 2 s in (breathing), with the thermometer picked up.
engine::TouchDispatcher& holdThermometer() {
    setUp();
    engine::Director& director = engine::Director::instance();
    director.runWithScene(Phase1::scene());
    for (int i = 0; i < 120; ++i) director.mainLoop(kFrame);
    engine::TouchDispatcher& touches = director.touchDispatcher();
    touches.dispatch(engine::TouchPhase::Began, 1, 150, 162);
    touches.dispatch(engine::TouchPhase::Moved, 1, 200, 300);
    for (int i = 0; i < 240; ++i) director.mainLoop(kFrame);  // vectors reach capacity
    return touches;
}

void report(benchmark::State& state, size_t allocationsBefore, int64_t frames, double updateMs,
            double drawMs) {
    engine::Director& director = engine::Director::instance();
    const double n = double(std::max<int64_t>(frames, 1));
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - allocationsBefore) / n;
    state.counters["update_ms"] = updateMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["quads"] = double(director.drawList().quadCount());
    state.counters["draw_calls"] = double(director.drawList().commands().size());
}

void BM_Phase1FrameHoldingTool(benchmark::State& state) {
    holdThermometer();
    engine::Director& director = engine::Director::instance();
    const size_t allocationsBefore = bench::allocations.load();
    int64_t frames = 0;
    double updateMs = 0, drawMs = 0;
    for (auto _ : state) {
        director.mainLoop(kFrame);
        updateMs += director.lastUpdateMs();
        drawMs += director.lastDrawMs();
        ++frames;
    }
    report(state, allocationsBefore, frames, updateMs, drawMs);
    director.reset();
}

void BM_Phase1FrameDraggingTool(benchmark::State& state) {
    engine::TouchDispatcher& touches = holdThermometer();
    engine::Director& director = engine::Director::instance();
    const size_t allocationsBefore = bench::allocations.load();
    int64_t frames = 0;
    double updateMs = 0, drawMs = 0;
    for (auto _ : state) {
        // Back and forth below the mouth, so the thermometer never reaches it.
        const float x = 200 + float(frames % 100);
        touches.dispatch(engine::TouchPhase::Moved, 1, x, 300);
        director.mainLoop(kFrame);
        updateMs += director.lastUpdateMs();
        drawMs += director.lastDrawMs();
        ++frames;
    }
    report(state, allocationsBefore, frames, updateMs, drawMs);
    director.reset();
}

}  // namespace

BENCHMARK(BM_Phase1Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phase1FrameHoldingTool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Phase1FrameDraggingTool)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
