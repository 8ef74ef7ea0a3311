#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Application;
}

namespace driver {

class FrameStats;

/// The game in a desktop window: the host's window runs the frames; this adds the keys for
/// the platform side's native entries, the session recorder and the frame statistics.
/// Developer keys, all with Ctrl so that a child at the keyboard cannot reach them: Ctrl+B
/// cycles the banner reserve, Ctrl+V reports a rewarded video ready, Ctrl+C one shown,
/// Ctrl+S the share sheet done (besides the host's mouse touch, back key and tilt keys).
class WindowSession {
public:
    using NativeEntry = std::function<bool(std::string_view name, std::string_view text)>;
    struct Config {
        int width = 576, height = 768;  ///< window size in pixels
        uint64_t seed = 0;              ///< noted in the recording
        std::FILE* record = nullptr;    ///< where the session script goes (not owned), or null
        FrameStats* stats = nullptr;    ///< filled every frame when set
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
