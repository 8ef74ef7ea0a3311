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
#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "driver/CommandLine.h"
#include "driver/DriverCore.h"
#include "driver/ScriptParser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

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
    explicit Run(const driver::LaunchOptions& options) : core(options) {}
    std::unique_ptr<web::PageLog> pageLog;  // the log's file, kept past the core's log
    driver::DriverCore core;
    std::unique_ptr<web::PageDriver> driver;
    std::unique_ptr<web::PageSession> session;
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

// The script on the virtual clock as `pelvaro --headless` runs it, a slice at a time.
bool startScripted(Run& run, std::vector<driver::ScriptCommand> commands) {
    if (!run.core.launchHeadless()) return false;
    run.driver = std::make_unique<web::PageDriver>(run.core.scriptHooks(), std::move(commands),
                                                   run.core.events());
    if (run.core.options().stats) run.driver->writeStatsAtTheEnd(&run.core.stats());
    if (const char* frames = std::getenv("PELVARO_DRAW_BENCH"))
        run.driver->benchmarkDrawingAfterwards(std::atoi(frames));
    if (std::getenv("PELVARO_STEP_BENCH")) run.driver->benchmarkStepsAfterwards();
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
    run.session = std::make_unique<web::PageSession>(run.core.app());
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

    theRun = new Run(options);  // lives as long as the page
    Run& run = *theRun;
    // A played page writes the log too when asked (index.html?log=1), for tests by touch.
    if (scripted || !options.log.empty()) {
        run.pageLog = std::make_unique<web::PageLog>();
        run.core.writeLogTo(run.pageLog->file());
    }
    run.core.prepare("/assets", scripted, uint64_t(emscripten_get_now() * 1000));
    if (!run.core.hasAssetPack()) {
        const std::string failure = "no asset pack at " + run.core.assetDir();
        web::PageDriver::reportEnd(failure.c_str());
        return 1;
    }

    const bool started = scripted ? startScripted(run, std::move(commands)) : startPlaying(run);
    if (!started) {
        web::PageDriver::reportEnd("the game did not launch");
        return 1;
    }
    return 0;
}
