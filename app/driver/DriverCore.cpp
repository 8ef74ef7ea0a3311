/*
 * Sets up the engine's process-wide singletons for one run, launches the game on them and takes
 * them down again. A headless run goes through prepare, launchHeadless, runScript and finish in
 * that order; writeLogTo comes before the launch if the launch's events are to be in the log. The
 * objects made on the way are owned here, and the script runner only borrows them through its
 * hooks.
 */
#include "driver/DriverCore.h"

#include <filesystem>

#include "bridge/DesktopPlatformSide.h"
#include "bridge/NativeEntries.h"
#include "bridge/PlatformSeam.h"
#include "driver/CommandLine.h"
#include "driver/EventLog.h"
#include "driver/Screenshotter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/storage/Settings.h"
#include "registry/ScreenRegistry.h"
#include "shell/AppDelegate.h"

namespace driver {

DriverCore::DriverCore(const LaunchOptions& options)
    : options_(options), app_(std::make_unique<AppDelegate>()) {}

DriverCore::~DriverCore() {
    screenshots_.reset();  // its offscreen context goes before the engine it drew
    // What the teardown does is not part of the run.
    engine::setTraceSink(nullptr);
    // The members go only after this body, so the app and the log still exist while the engine is
    // reset.
    engine::Director::instance().reset();
    engine::AudioEngine::instance().reset();
}

void DriverCore::writeLogTo(std::FILE* out) {
    events_ = std::make_unique<EventLog>(out);
    events_->setDumpColors(options_.dumpColors);
    engine::setTraceSink(events_.get());
}

uint64_t DriverCore::prepare(const char* defaultAssets, bool virtualClock, uint64_t clockSeed) {
    engine::FileUtils& files = engine::FileUtils::instance();
    assetDir_ = CommandLine::assetDir(options_, defaultAssets);
    files.setAssetDirectory(assetDir_);
    files.setWritablePath(CommandLine::dataDir(options_));
    engine::Settings::instance().load();
    // A seed of 0 given as an option counts as given; only a missing one falls back.
    const uint64_t seed = options_.seed.value_or(virtualClock ? 1 : clockSeed);
    engine::seedRandom(seed);
    registerScreens();
    return seed;
}

bool DriverCore::hasAssetPack() const {
    // The error_code overload reports a folder that cannot be opened instead of throwing. An empty
    // folder still passes.
    std::error_code error;
    const std::filesystem::directory_iterator listing(assetDir_, error);
    return !error;
}

bool DriverCore::launchHeadless() {
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // Kept before the move hands the backend over, so that the frame hook can still reach it.
    recording_ = backend.get();
    engine::AudioEngine::instance().setBackend(std::move(backend));
    engine::Director& director = engine::Director::instance();
    director.setRenderer(nullptr);
    const int w = width(kHeadlessWidth), h = height(kHeadlessHeight);
    director.setFrameSize({float(w), float(h)});
    DesktopPlatformSide::install(PlatformSeam::instance());
    if (!app_->applicationDidFinishLaunching()) return false;
    screenshots_ = std::make_unique<Screenshotter>(w, h);
    // Saved render textures (the share picture) get their pixels offscreen too.
    screenshots_->installPixelProvider();
    return true;
}

// The hooks hold plain pointers and capture this, so the core must outlive any runner using them.
// The log is null unless writeLogTo came first.
ScriptRunner::Hooks DriverCore::scriptHooks() {
    ScriptRunner::Hooks hooks;
    hooks.app = app_.get();
    hooks.native = &DriverCore::nativeEntry;
    hooks.log = events_.get();
    hooks.screenshots = screenshots_.get();
    hooks.afterFrame = [this] {
        // Nobody reads the recorded calls here; keep them from piling up.
        if (recording_) recording_->clearCalls();
        if (options_.stats) stats_.sampleDirector();
    };
    return hooks;
}

int DriverCore::runScript(const std::vector<ScriptCommand>& commands) {
    ScriptRunner runner(scriptHooks());
    runner.run(commands);
    return runner.failedScreenshots() > 0 ? 1 : 0;
}

// The stats go out before the log is asked about failure, so a failed write of them counts too. A
// status that is already non-zero is kept.
int DriverCore::finish(int status) {
    if (events_) {
        if (options_.stats) events_->writeStats(stats_);
        if (events_->hasFailed() && status == 0) status = 1;
    } else if (options_.stats) {
        // A window session without a log still shows its figures.
        EventLog(stderr).writeStats(stats_);
    }
    return status;
}

engine::Application& DriverCore::app() {
    return *app_;
}

bool DriverCore::nativeEntry(std::string_view name, std::string_view text) {
    return callNativeEntry(name, text);
}

}  // namespace driver
