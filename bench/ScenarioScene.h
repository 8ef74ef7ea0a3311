#pragma once
// The scene a scenario leaves the game in, for the benchmarks that draw or step it: the
// scenario (PELVARO_DRAW_SCRIPT, default the flying fruit's) played headless on a fresh data
// folder, with the assets of PELVARO_ASSETS (default the build's pack).

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "bridge/DesktopPlatformSide.h"
#include "bridge/NativeEntries.h"
#include "bridge/PlatformSeam.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "registry/ScreenRegistry.h"
#include "shell/AppDelegate.h"

namespace bench {

inline std::string scenarioPath() {
    const char* path = std::getenv("PELVARO_DRAW_SCRIPT");
    return path ? path : PELVARO_DRAW_SCRIPT;
}

// Plays the scenario; false when it cannot be run. The data folder is /tmp/pelvaro-NAME-XXXXXX.
inline bool playScenario(AppDelegate& app, std::string_view benchName) {
    std::ifstream in(scenarioPath());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    driver::ScriptParser::Result script = driver::ScriptParser::parse(text, scenarioPath());
    if (!in || !script.ok()) return false;

    const char* assets = std::getenv("PELVARO_ASSETS");
    engine::FileUtils::instance().setAssetDirectory(assets ? assets : PELVARO_ASSET_DIR);
    std::string data = "/tmp/pelvaro-" + std::string(benchName) + "-XXXXXX";
    if (!mkdtemp(data.data())) return false;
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

}  // namespace bench
