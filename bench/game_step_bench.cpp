// The game's step (actions, schedulers, the draw list; no GL) of the scene a scenario leaves,
// on the virtual clock: the scenario is played headless, the game runs on for a warm-up, then
// a fixed number of steps is timed. The browser build times the same steps of the same scene
// (index.html?script=…&stepbench=1), so the two give the ratio of the page's step to the
// desktop's. PELVARO_DRAW_SCRIPT chooses the scenario (default: the flying fruit's).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bridge/DesktopPlatformSide.h"
#include "bridge/NativeEntries.h"
#include "bridge/PlatformSeam.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/StepBench.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "registry/ScreenRegistry.h"
#include "shell/AppDelegate.h"

namespace {

std::string scenarioPath() {
    const char* path = std::getenv("PELVARO_DRAW_SCRIPT");
    return path ? path : PELVARO_DRAW_SCRIPT;
}

// Plays the scenario headless on a fresh data folder; false when it cannot be run.
bool playScenario(AppDelegate& app) {
    std::ifstream in(scenarioPath());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    driver::ScriptParser::Result script = driver::ScriptParser::parse(text, scenarioPath());
    if (!in || !script.ok()) return false;

    const char* assets = std::getenv("PELVARO_ASSETS");
    engine::FileUtils::instance().setAssetDirectory(assets ? assets : PELVARO_ASSET_DIR);
    char data[] = "/tmp/pelvaro-step-bench-XXXXXX";
    if (!mkdtemp(data)) return false;
    engine::FileUtils::instance().setWritablePath(data);
    engine::Settings::instance().load();
    engine::seedRandom(1);
    engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::Director& director = engine::Director::instance();
    director.setRenderer(nullptr);
    director.setFrameSize({768, 1024});
    DesktopPlatformSide::install(PlatformSeam::instance());
    if (!app.applicationDidFinishLaunching()) return false;
    driver::ScriptRunner::Hooks hooks;
    hooks.app = &app;
    hooks.native = [](std::string_view name, std::string_view value) {
        return callNativeEntry(name, value);
    };
    driver::ScriptRunner runner(std::move(hooks));
    return runner.run(script.commands) == driver::ScriptRunner::Outcome::Finished;
}

void BM_SceneStep(benchmark::State& state) {
    registerScreens();
    AppDelegate app;
    if (!playScenario(app)) {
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
