// The game's step (actions, schedulers, the draw list; no GL) of the scene a scenario leaves,
// on the virtual clock: the scenario is played headless, the game runs on for a warm-up, then
// a fixed number of steps is timed. The browser build times the same steps of the same scene
// (index.html?script=…&stepbench=1), so the two give the ratio of the page's step to the
// desktop's. PELVARO_DRAW_SCRIPT chooses the scenario (default: the flying fruit's).
#include <benchmark/benchmark.h>

#include "ScenarioScene.h"
#include "driver/StepBench.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "shell/AppDelegate.h"

namespace {

void BM_SceneStep(benchmark::State& state) {
    AppDelegate app;
    if (!bench::playScenario(app, "step-bench")) {
        state.SkipWithError("the scenario could not be played");
        return;
    }
    driver::StepBench::warmUp();
    for (auto _ : state) driver::StepBench::step();
    engine::Director::instance().reset();
    engine::AudioEngine::instance().reset();
}

}  // namespace

BENCHMARK(BM_SceneStep)
    ->Iterations(driver::StepBench::kTimedSteps)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_MAIN();
