#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace driver {

/// Writes what the player does in the window as a play script that replays it headless:
/// each input at the frame it reached the game, `wait`s in between as frame counts / 60.
/// A replayed command runs one frame of its own, so when several inputs reached the game in
/// one window frame the later ones land a frame later each; the next wait takes the slip
/// back, so it never adds up, and the script says where it happened.
/// Positions are in design units with every digit a float has, so the headless run (at its
/// default frame size) hands the game the very same points.
/// @warning Engine thread; lines are written as the inputs happen.
class ScriptRecorder {
public:
    /// Writes to `out` (not owned); `seed` is the session's, which the replay must use.
    ScriptRecorder(std::FILE* out, uint64_t seed);

    /// A touch phase at a point in design units, reaching the game in frame `frame`.
    void touch(engine::TouchPhase phase, float x, float y, uint64_t frame);
    void back(uint64_t frame);
    void tilt(double ax, double ay, double az, uint64_t frame);
    /// The application went to the background (false) or came back (true).
    void foreground(bool foreground, uint64_t frame);
    void native(std::string_view name, std::string_view text, uint64_t frame);
    /// Ends the script after `framesRun` frames in all.
    void finish(uint64_t framesRun);

    /// Frames the replay will have run after the lines written so far.
    uint64_t replayFrames() const { return replayFrames_; }

private:
    // Waits until the frame before `frame`, so the next command runs in `frame`.
    void waitFor(uint64_t frame);
    void writeLine();
    void appendNumber(double value);
    void appendFloat(float value);

    std::FILE* out_;
    std::string line_;
    uint64_t replayFrames_ = 0;
    bool finished_ = false;
};

}  // namespace driver
