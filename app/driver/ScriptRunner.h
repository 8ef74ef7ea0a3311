#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/ScriptCommand.h"
#include "engine/core/Types.h"

namespace engine {
class Application;
}

namespace driver {

class EventLog;
class Screenshotter;

/// Plays a parsed script on the virtual clock: fixed 1/60 s frames, input queued for the
/// next frame in view pixels of the frame size, one frame after every command except
/// wait (which runs its frames), dump, setting, screenshot and finger. Touches are finger 1's
/// until `finger N` picks another; each finger keeps its own last point for `cancel`.
/// @warning Engine thread; the application must have launched.
class ScriptRunner {
public:
    struct Hooks {
        engine::Application* app = nullptr;  ///< background / foreground entries
        /// A native entry by name with its text; false when no entry has that name.
        std::function<bool(std::string_view name, std::string_view text)> native;
        EventLog* log = nullptr;               ///< receives dump and setting (may be null)
        Screenshotter* screenshots = nullptr;  ///< takes screenshots (may be null)
        /// Takes a screenshot to the path instead (a window's frame read back); false when
        /// it could not. Without either, a screenshot fails.
        std::function<bool(const std::string& path)> screenshot;
        /// After every frame (statistics, say).
        std::function<void()> afterFrame;
        /// Runs one frame instead of the director's step alone (a window's paced frame);
        /// false when no more frames can run.
        std::function<bool()> runFrame;
    };
    enum class Outcome { Finished, DirectorEnded };

    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit ScriptRunner(Hooks hooks);

    /// Runs every command in order; stops early when the director ends.
    Outcome run(const std::vector<ScriptCommand>& commands);
    /// Runs one command; false once the director has ended.
    bool execute(const ScriptCommand& command);
    /// One frame; false once the director has ended.
    bool frame();
    /// Runs `count` frames; false once the director has ended.
    bool frames(long count);

    /// How many screenshots could not be taken.
    int failedScreenshots() const { return failedScreenshots_; }

private:
    void touch(int phase, engine::Vec2 design);

    Hooks hooks_;
    int finger_ = 0;  // index: finger 1 is touch id 0
    engine::Vec2 lastTouch_[ScriptCommand::kFingers];
    int failedScreenshots_ = 0;
};

}  // namespace driver
