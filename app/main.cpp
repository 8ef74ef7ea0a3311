// The pelvaro program: the game in a desktop window, or headless on the virtual clock driven
// by a play script that writes an event log.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "bridge/DesktopPlatformSide.h"
#include "bridge/NativeEntries.h"
#include "bridge/PlatformSeam.h"
#include "driver/CommandLine.h"
#include "driver/EventLog.h"
#include "driver/FrameStats.h"
#include "driver/Screenshotter.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/WindowSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/storage/Settings.h"
#include "host/SdlMixerBackend.h"
#include "registry/ScreenRegistry.h"
#include "shell/AppDelegate.h"

#ifndef PELVARO_ASSET_DIR
#define PELVARO_ASSET_DIR "assets"
#endif

namespace {

constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

// Closes files this program opened; leaves the standard streams alone.
struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file && file != stdout && file != stdin && file != stderr) std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool readScript(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

File openOutput(const std::string& path) {
    if (path == "-") return File(stdout);
    return File(std::fopen(path.c_str(), "w"));
}

bool nativeEntry(std::string_view name, std::string_view text) {
    return callNativeEntry(name, text);
}

uint64_t clockSeed() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const driver::CommandLine::Result line = driver::CommandLine::parse(argc, argv);
    if (!line.ok()) {
        std::fprintf(stderr, "pelvaro: %s\n%s", line.error.c_str(),
                     driver::CommandLine::usage("pelvaro").c_str());
        return kBadUsage;
    }
    const driver::LaunchOptions& options = line.options;
    if (options.help) {
        std::fputs(driver::CommandLine::usage("pelvaro").c_str(), stdout);
        return 0;
    }

    // The whole script is checked before anything runs.
    std::vector<driver::ScriptCommand> commands;
    if (!options.script.empty()) {
        std::string text;
        if (!readScript(options.script, text)) {
            std::fprintf(stderr, "pelvaro: cannot read the script %s\n", options.script.c_str());
            return kBadUsage;
        }
        const std::string name = options.script == "-" ? "<stdin>" : options.script;
        driver::ScriptParser::Result script = driver::ScriptParser::parse(text, name);
        if (!script.ok()) {
            std::fprintf(stderr, "%s\n", script.error.c_str());
            return kBadUsage;
        }
        commands = std::move(script.commands);
    }

    File log;
    const std::string logPath = !options.log.empty() ? options.log : options.headless ? "-" : "";
    if (!logPath.empty()) {
        log = openOutput(logPath);
        if (!log) {
            std::fprintf(stderr, "pelvaro: cannot write the log %s\n", logPath.c_str());
            return kBadUsage;
        }
    }
    File record;
    if (!options.record.empty()) {
        record = openOutput(options.record);
        if (!record) {
            std::fprintf(stderr, "pelvaro: cannot write the recording %s\n",
                         options.record.c_str());
            return kBadUsage;
        }
    }

    std::unique_ptr<driver::EventLog> events;
    if (log) {
        events = std::make_unique<driver::EventLog>(log.get());
        engine::setTraceSink(events.get());
    }

    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetDirectory(driver::CommandLine::assetDir(options, PELVARO_ASSET_DIR));
    files.setWritablePath(driver::CommandLine::dataDir(options));
    engine::Settings::instance().load();

    const uint64_t seed = options.seed ? *options.seed : options.headless ? 1 : clockSeed();
    engine::seedRandom(seed);

    registerScreens();
    engine::Director& director = engine::Director::instance();
    driver::FrameStats stats;
    AppDelegate app;
    int status = 0;

    if (options.headless) {
        engine::AudioEngine::instance().setBackend(
            std::make_unique<engine::RecordingAudioBackend>());
        director.setRenderer(nullptr);
        const int width = options.width.value_or(768), height = options.height.value_or(1024);
        director.setFrameSize({float(width), float(height)});
        DesktopPlatformSide::install(PlatformSeam::instance());

        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "pelvaro: the game did not launch\n");
            status = kFailed;
        } else {
            driver::Screenshotter screenshots(width, height);
            // Saved render textures (the share picture) get their pixels offscreen too.
            screenshots.installPixelProvider();
            auto& backend = static_cast<engine::RecordingAudioBackend&>(
                engine::AudioEngine::instance().backend());
            driver::ScriptRunner::Hooks hooks;
            hooks.app = &app;
            hooks.native = nativeEntry;
            hooks.log = events.get();
            hooks.screenshots = &screenshots;
            hooks.afterFrame = [&] {
                // Nobody reads the recorded calls here; keep them from piling up.
                backend.clearCalls();
                if (options.stats) stats.sampleDirector();
            };
            driver::ScriptRunner runner(std::move(hooks));
            runner.run(commands);
            if (runner.failedScreenshots() > 0) status = kFailed;
        }
    } else {
        engine::AudioEngine::instance().setBackend(std::make_unique<host::SdlMixerBackend>());
        DesktopPlatformSide::install(PlatformSeam::instance());
        std::fprintf(stderr, "pelvaro: seed %llu\n", static_cast<unsigned long long>(seed));
        driver::WindowSession::Config config;
        config.width = options.width.value_or(576);
        config.height = options.height.value_or(768);
        config.fit = host::fitModeNamed(options.fit).value_or(host::FitMode::Auto);
        config.seed = seed;
        config.record = record.get();
        config.stats = options.stats ? &stats : nullptr;
        config.script = commands.empty() ? nullptr : &commands;
        config.log = events.get();
        config.started = started;
        driver::WindowSession session(app, nativeEntry, config);
        status = session.run();
    }

    if (events) {
        if (options.stats) events->writeStats(stats);
        if (events->hasFailed() && status == 0) status = kFailed;
    } else if (options.stats) {
        // A window session without a log still shows its figures.
        driver::EventLog(stderr).writeStats(stats);
    }
    // What the teardown does is not part of the run.
    engine::setTraceSink(nullptr);
    director.reset();
    engine::AudioEngine::instance().reset();
    return status;
}
