// One frame of the heaviest scene drawn by the GL renderer with the GPU's work waited for, on
// the offscreen context (Mesa): the scene is where the flying fruit's scenario leaves the
// game (the scrolled field of pillars, the end board, a new game under way). The browser
// build draws the same scene with the same renderer on WebGL (its test prints that figure),
// so the two give the ratio of a frame in the browser to one on the desktop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bridge/DesktopPlatformSide.h"
#include "bridge/NativeEntries.h"
#include "bridge/PlatformSeam.h"
#include "driver/SceneDrawing.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "host/OffscreenContext.h"
#include "registry/ScreenRegistry.h"
#include "shell/AppDelegate.h"

namespace {

// The page's ratio needs this figure: a run that could not give it exits non-zero.
bool failed = false;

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
    char data[] = "/tmp/pelvaro-draw-bench-XXXXXX";
    if (!mkdtemp(data)) return false;
    engine::FileUtils::instance().setWritablePath(data);
    engine::Settings::instance().load();
    engine::seedRandom(1);
    engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::Director& director = engine::Director::instance();
    director.setRenderer(nullptr);
    director.setFrameSize({768, 1024});
    DesktopPlatformSide::install(PlatformSeam::instance());
    registerScreens();
    if (!app.applicationDidFinishLaunching()) return false;
    driver::ScriptRunner::Hooks hooks;
    hooks.app = &app;
    hooks.native = [](std::string_view name, std::string_view value) {
        return callNativeEntry(name, value);
    };
    driver::ScriptRunner runner(std::move(hooks));
    return runner.run(script.commands) == driver::ScriptRunner::Outcome::Finished;
}

void BM_HeaviestSceneFrame(benchmark::State& state) {
    AppDelegate app;
    if (!playScenario(app)) {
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
