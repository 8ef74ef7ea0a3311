// The pelvaro program: the game in a desktop window, or headless on the virtual clock driven
// by a play script that writes an event log. What it shares with the browser's program is in
// driver/DriverCore; here are only the desktop's clock, files and output.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "bridge/DesktopPlatformSide.h"
#include "bridge/PlatformSeam.h"
#include "driver/CommandLine.h"
#include "driver/DriverCore.h"
#include "driver/ScriptParser.h"
#include "driver/WindowSession.h"
#include "engine/audio/AudioEngine.h"
#include "host/SdlMixerBackend.h"

#ifndef PELVARO_ASSET_DIR
// Applies only when the build defines no folder of its own; main hands whichever value stands to
// DriverCore::prepare.
#define PELVARO_ASSET_DIR "assets"
#endif

namespace {

// Exit status for anything wrong before the core exists: a bad command line, a script that cannot
// be read or parsed, or an output file that cannot be opened. A missing asset pack or a failed
// headless launch gives kFailed instead.
constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

// Closes files this program opened; leaves the standard streams alone.
struct FileCloser {
    // openOutput wraps stdout in a File when the path is "-", so without this test the owner's
    // destruction would close the process's own stdout.
    void operator()(std::FILE* file) const {
        if (file && file != stdout && file != stdin && file != stderr) std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool readScript(const std::string& path, std::string& text) {
    // Standard input is read to its end before this returns, so a script piped in cannot be fed
    // line by line while the game runs. An empty input still counts as success, with empty text.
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
    // Mode "w" empties an existing file at once. A failed open gives a null File, which openNamed
    // reports.
    return File(std::fopen(path.c_str(), "w"));
}

uint64_t clockSeed() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// The whole script, checked before anything runs; false (said) when it cannot be.
bool loadScript(const std::string& path, std::vector<driver::ScriptCommand>& commands) {
    // No script is not an error: commands stays empty, and runWindow then passes the session a
    // null script.
    if (path.empty()) return true;
    std::string text;
    if (!readScript(path, text)) {
        std::fprintf(stderr, "pelvaro: cannot read the script %s\n", path.c_str());
        return false;
    }
    driver::ScriptParser::Result script =
        driver::ScriptParser::parse(text, path == "-" ? "<stdin>" : path);
    if (!script.ok()) {
        std::fprintf(stderr, "%s\n", script.error.c_str());
        return false;
    }
    commands = std::move(script.commands);
    return true;
}

// The output file for `what`; empty path: none. False (said) when it cannot be written.
bool openNamed(const std::string& path, const char* what, File& file) {
    // Success here leaves file null, so callers must test the File itself to learn whether there
    // is an output.
    if (path.empty()) return true;
    file = openOutput(path);
    if (!file) std::fprintf(stderr, "pelvaro: cannot write the %s %s\n", what, path.c_str());
    return bool(file);
}

int runHeadless(driver::DriverCore& core, const std::vector<driver::ScriptCommand>& commands) {
    if (!core.launchHeadless()) {
        std::fprintf(stderr, "pelvaro: the game did not launch\n");
        return kFailed;
    }
    return core.runScript(commands);
}

int runWindow(driver::DriverCore& core, const std::vector<driver::ScriptCommand>& commands,
              uint64_t seed, std::FILE* record, std::chrono::steady_clock::time_point started) {
    engine::AudioEngine::instance().setBackend(std::make_unique<host::SdlMixerBackend>());
    DesktopPlatformSide::install(PlatformSeam::instance());
    std::fprintf(stderr, "pelvaro: seed %llu\n", static_cast<unsigned long long>(seed));
    driver::WindowSession::Config config;
    config.width = core.width(576);
    config.height = core.height(768);
    // A fit name that is not recognised falls back to Auto rather than stopping the program.
    config.fit = host::fitModeNamed(core.options().fit).value_or(host::FitMode::Auto);
    config.seed = seed;
    config.record = record;
    // The config borrows raw pointers to the stats, commands and record file. Their owners, the
    // core and main's locals, outlive the session, which ends with this function.
    config.stats = core.options().stats ? &core.stats() : nullptr;
    config.script = commands.empty() ? nullptr : &commands;
    config.log = core.events();
    config.started = started;
    driver::WindowSession session(core.app(), &driver::DriverCore::nativeEntry, config);
    return session.run();
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before any other work, so time measured from it includes parsing, script loading and
    // preparation.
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
    std::vector<driver::ScriptCommand> commands;
    if (!loadScript(options.script, commands)) return kBadUsage;
    // Declared before core, so they are destroyed after it; core is given the bare log pointer and
    // must not outlive the file.
    File log, record;
    // Without a log option, a headless run gets "-" and logs to stdout, while a windowed run gets
    // "" and has no log.
    const std::string logPath = !options.log.empty() ? options.log : options.headless ? "-" : "";
    // If the log cannot be opened, the || stops there and an existing recording file is not
    // emptied.
    if (!openNamed(logPath, "log", log) || !openNamed(options.record, "recording", record))
        return kBadUsage;

    driver::DriverCore core(options);
    if (log) core.writeLogTo(log.get());
    // The clock's seed is only an offer: the value prepare returns is the one the window session
    // uses and prints.
    const uint64_t seed = core.prepare(PELVARO_ASSET_DIR, options.headless, clockSeed());
    if (!core.hasAssetPack()) {
        std::fprintf(stderr, "pelvaro: no asset pack at %s\n", core.assetDir().c_str());
        return kFailed;
    }
    const int status = options.headless ? runHeadless(core, commands)
                                        : runWindow(core, commands, seed, record.get(), started);
    return core.finish(status);
}
