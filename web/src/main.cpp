// The pelvaro program in the browser. The page script has mounted the saved data folder,
// preloaded the asset pack into /assets and, for a scripted run (index.html?script=URL),
// fetched the script; it then calls main with the same options as the desktop program.
// Without a script the game is played on the page; with one it runs on the virtual clock
// as `pelvaro --headless` does, writing the event log into the page.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "PageDriver.h"
#include "PageLog.h"
#include "PageSession.h"
#include "WebAudioBackend.h"
#include "bridge/DesktopPlatformSide.h"
#include "bridge/NativeEntries.h"
#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "driver/CommandLine.h"
#include "driver/EventLog.h"
#include "driver/FrameStats.h"
#include "driver/Screenshotter.h"
#include "driver/ScriptParser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/storage/Settings.h"
#include "registry/ScreenRegistry.h"
#include "shell/AppDelegate.h"

// clang-format off
EM_JS(void, pelvaro_sync_data, (), {
    pelvaroPage.saveData();
});
EM_JS(void, pelvaro_offer_download, (const char* path), {
    pelvaroPage.offerFile(UTF8ToString(path), true);
});
// clang-format on

namespace {

constexpr double kSliceMs = 50;

// Everything a run keeps until the page closes (the browser's main returns at once).
struct Run {
    AppDelegate app;
    std::unique_ptr<web::PageLog> pageLog;
    std::unique_ptr<driver::EventLog> events;
    std::unique_ptr<driver::Screenshotter> screenshots;
    std::unique_ptr<web::PageDriver> driver;
    std::unique_ptr<web::PageSession> session;
    driver::FrameStats stats;
};

Run* theRun = nullptr;

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void driverSlice(void*) {
    if (!theRun->driver->slice(kSliceMs)) emscripten_cancel_main_loop();
}

bool startScripted(Run& run, const driver::LaunchOptions& options,
                   std::vector<driver::ScriptCommand> commands) {
    engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::Director& director = engine::Director::instance();
    director.setRenderer(nullptr);
    const int width = options.width.value_or(768), height = options.height.value_or(1024);
    director.setFrameSize({float(width), float(height)});
    DesktopPlatformSide::install(PlatformSeam::instance());
    if (!run.app.applicationDidFinishLaunching()) return false;

    run.screenshots = std::make_unique<driver::Screenshotter>(width, height);
    run.screenshots->installPixelProvider();
    auto& backend =
        static_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::instance().backend());
    driver::ScriptRunner::Hooks hooks;
    hooks.app = &run.app;
    hooks.native = [](std::string_view name, std::string_view text) {
        return callNativeEntry(name, text);
    };
    hooks.log = run.events.get();
    hooks.screenshots = run.screenshots.get();
    const bool stats = options.stats;
    hooks.afterFrame = [&backend, &run, stats] {
        backend.clearCalls();
        if (stats) run.stats.sampleDirector();
    };
    run.driver =
        std::make_unique<web::PageDriver>(std::move(hooks), std::move(commands), run.events.get());
    if (options.stats) run.driver->writeStatsAtTheEnd(&run.stats);
    if (const char* frames = std::getenv("PELVARO_DRAW_BENCH"))
        run.driver->benchmarkDrawingAfterwards(std::atoi(frames));
    // As fast as the page allows, not at the display's pace.
    emscripten_set_main_loop_arg(driverSlice, nullptr, 0, false);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return true;
}

bool startPlaying(Run& run) {
    engine::AudioEngine::instance().setBackend(std::make_unique<web::WebAudioBackend>());
    PlatformSeam& seam = PlatformSeam::instance();
    DesktopPlatformSide::install(seam, DesktopPlatformSide::Host::Browser);
    // As on the desktop, plus the saved picture offered as a download.
    seam.registerHandler(platform::kAndroidJNIClass, "SaveImageAndroidJNI", platform::kSigString,
                         [](const PlatformSeam::Args& args) {
                             const std::string path = engine::FileUtils::instance().writablePath() +
                                                      "/" + (args.empty() ? "" : args.front());
                             engine::log("share: picture written to %s", path.c_str());
                             pelvaro_offer_download(path.c_str());
                         });
    engine::Settings::instance().setFlushObserver([] { pelvaro_sync_data(); });
    run.session = std::make_unique<web::PageSession>(run.app);
    return run.session->start();
}

}  // namespace

extern "C" {

/// The page's history back.
EMSCRIPTEN_KEEPALIVE void pelvaro_back() {
    if (theRun && theRun->session) theRun->session->back();
}

/// Virtual seconds the game has run (tests wait on it rather than on the wall clock).
EMSCRIPTEN_KEEPALIVE double pelvaro_time() {
    return engine::Director::instance().totalTime();
}

}  // extern "C"

int main(int argc, char** argv) {
    const driver::CommandLine::Result line = driver::CommandLine::parse(argc, argv);
    if (!line.ok()) {
        web::PageDriver::reportEnd(line.error.c_str());
        return 2;
    }
    const driver::LaunchOptions& options = line.options;

    std::vector<driver::ScriptCommand> commands;
    const bool scripted = !options.script.empty();
    if (scripted) {
        std::string text;
        if (!readFile(options.script, text)) {
            web::PageDriver::reportEnd("cannot read the script");
            return 2;
        }
        driver::ScriptParser::Result script = driver::ScriptParser::parse(text, options.script);
        if (!script.ok()) {
            web::PageDriver::reportEnd(script.error.c_str());
            return 2;
        }
        commands = std::move(script.commands);
    }

    registerScreens();
    theRun = new Run;  // lives as long as the page
    Run& run = *theRun;
    // A played page writes the log too when asked (index.html?log=1), for tests by touch.
    if (scripted || !options.log.empty()) {
        run.pageLog = std::make_unique<web::PageLog>();
        run.events = std::make_unique<driver::EventLog>(run.pageLog->file());
        engine::setTraceSink(run.events.get());
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetDirectory(driver::CommandLine::assetDir(options, "/assets"));
    files.setWritablePath(driver::CommandLine::dataDir(options));
    engine::Settings::instance().load();
    engine::seedRandom(options.seed.value_or(scripted ? 1 : uint64_t(emscripten_get_now() * 1000)));

    const bool started =
        scripted ? startScripted(run, options, std::move(commands)) : startPlaying(run);
    if (!started) {
        web::PageDriver::reportEnd("the game did not launch");
        return 1;
    }
    return 0;
}
