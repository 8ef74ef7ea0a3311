#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "driver/FrameStats.h"
#include "driver/LaunchOptions.h"
#include "driver/ScriptCommand.h"
#include "driver/ScriptRunner.h"

class AppDelegate;

namespace engine {
class Application;
class RecordingAudioBackend;
}  // namespace engine

namespace driver {

class EventLog;
class Screenshotter;

/// What every host does alike, so that one script and seed give one event log on all of
/// them: the log as the engine's trace sink, the asset and data folders, the settings, the
/// seed, the screens and, for a run on the virtual clock, the headless engine (recorded
/// sound, no renderer, the frame size, the desktop platform side), the launch and the script
/// runner's hooks. The host keeps only its own clock, files and output around it.
/// @warning Engine thread; one a process.
class DriverCore {
public:
    explicit DriverCore(const LaunchOptions& options);
    ~DriverCore();
    DriverCore(const DriverCore&) = delete;
    DriverCore& operator=(const DriverCore&) = delete;

    /// Writes the event log to `out` (not owned; it must outlive the core) from here on.
    void writeLogTo(std::FILE* out);
    /// The asset folder (`defaultAssets` unless the options or the environment name one), the
    /// data folder, the stored settings, the seed and the screens. A run on the virtual clock
    /// without a seed has seed 1; a played one has `clockSeed`. Returns the seed.
    uint64_t prepare(const char* defaultAssets, bool virtualClock, uint64_t clockSeed);
    /// Whether the asset folder `prepare` set is a folder that can be read (not missing, not
    /// a symbolic link going round in a loop): without it the game would draw nothing.
    bool hasAssetPack() const;
    /// The asset folder `prepare` set.
    const std::string& assetDir() const { return assetDir_; }
    /// The headless engine and the game's launch; false when the game did not launch.
    bool launchHeadless();
    /// The runner's hooks for the headless engine (after `launchHeadless`).
    ScriptRunner::Hooks scriptHooks();
    /// Runs the script to its end on the virtual clock; 1 when a screenshot was not taken.
    int runScript(const std::vector<ScriptCommand>& commands);
    /// At the end of a run whose status so far is `status`: the stats event (or, without a
    /// log, the figures on standard error) and the log's own failure. Returns the status.
    int finish(int status);

    /// The game (AppDelegate).
    engine::Application& app();
    EventLog* events() { return events_.get(); }
    FrameStats& stats() { return stats_; }
    const LaunchOptions& options() const { return options_; }
    int width(int fallback) const { return options_.width.value_or(fallback); }
    int height(int fallback) const { return options_.height.value_or(fallback); }

    /// A native entry from the platform side by name; false when none has that name.
    static bool nativeEntry(std::string_view name, std::string_view text);

    /// The headless frame size when the options give none.
    static constexpr int kHeadlessWidth = 768, kHeadlessHeight = 1024;

private:
    LaunchOptions options_;
    std::string assetDir_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<EventLog> events_;
    std::unique_ptr<Screenshotter> screenshots_;
    engine::RecordingAudioBackend* recording_ = nullptr;
    FrameStats stats_;
};

}  // namespace driver
