#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/PictureFit.h"

namespace engine {
class Application;
}

namespace driver {

class EventLog;
class FrameStats;
struct ScriptCommand;

/// The game in a desktop window: the host's window runs the frames; this adds the keys for
/// the platform side's native entries, the session recorder, the frame statistics and the
/// playing of a script (a recorded session, say) in the real window.
/// Developer keys, all with Ctrl so that a child at the keyboard cannot reach them: Ctrl+B
/// cycles the banner reserve, Ctrl+V reports a rewarded video ready, Ctrl+C one shown,
/// Ctrl+S the share sheet done (besides the host's mouse touch, back key and tilt keys).
class WindowSession {
public:
    using NativeEntry = std::function<bool(std::string_view name, std::string_view text)>;
    struct Config {
        int width = 576, height = 768;            ///< window size in pixels
        host::FitMode fit = host::FitMode::Auto;  ///< how the canvas meets the window
        uint64_t seed = 0;                        ///< noted in the recording
        std::FILE* record = nullptr;  ///< where the session script goes (not owned), or null
        FrameStats* stats = nullptr;  ///< filled every frame when set
        /// A script to play in the window instead of the player (not owned), or null; the
        /// window closes when it ends.
        const std::vector<ScriptCommand>* script = nullptr;
        EventLog* log = nullptr;  ///< receives the script's dump and setting events, or null
        /// When the program started (the first frame's figures count from it).
        std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    };

    /// The texts B sends to ScaleMyView in turn: the scene kept at 92 %, 87 %, 82 %, 100 %.
    static constexpr std::string_view kBannerSteps[] = {"90", "85", "80", "98"};

    WindowSession(engine::Application& game, NativeEntry native, Config config);

    /// The native entry a developer key sends ("ScaleMyView" for Ctrl+B), or null: for other
    /// keys and for these without Ctrl.
    static const char* developerEntry(int sdlKeycode, bool ctrl);
    /// The key list printed at the start.
    static std::string keyHelp();
    /// Opens the window and plays until it is closed; the process exit status. Without a
    /// display it says so, and how to run headless, and returns 1 at once.
    int run();

private:
    engine::Application& game_;
    NativeEntry native_;
    Config config_;
};

}  // namespace driver
