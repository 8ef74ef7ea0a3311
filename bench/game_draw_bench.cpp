// One frame of the heaviest scene drawn by the GL renderer with the GPU's work waited for, on
// the offscreen context (Mesa): the scene is where the flying fruit's scenario leaves the
// game (the scrolled field of pillars, the end board, a new game under way). The browser
// build draws the same scene with the same renderer on WebGL (its test prints that figure),
// so the two give the ratio of a frame in the browser to one on the desktop.
#include <benchmark/benchmark.h>

#include "ScenarioScene.h"
#include "driver/SceneDrawing.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "host/OffscreenContext.h"
#include "shell/AppDelegate.h"

namespace {

// The page's ratio needs this figure: a run that could not give it exits non-zero.
bool failed = false;

void BM_HeaviestSceneFrame(benchmark::State& state) {
    AppDelegate app;
    if (!bench::playScenario(app, "draw-bench")) {
        state.SkipWithError("the scenario could not be played");
        failed = true;
        return;
    }
    host::OffscreenContext context(768, 1024);
    host::GLRenderer* renderer = context.renderer();
    if (!renderer) {
        state.SkipWithError("no GL context");
        failed = true;
        return;
    }
    driver::SceneDrawing::prepare(*renderer);
    for (auto _ : state) driver::SceneDrawing::drawFrame(*renderer);
    state.counters["draw_calls"] = double(renderer->lastDrawCalls());
    state.SetLabel(renderer->versionString());
    engine::Director::instance().reset();
    engine::AudioEngine::instance().reset();
}

}  // namespace

BENCHMARK(BM_HeaviestSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
