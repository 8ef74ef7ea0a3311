#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine {
class Sprite;
}

/// A bar progress timer whose picture depends on the percentage: each registered range
/// [from, to] has its own picture, taken when the percentage moves into it.
class OVKProgressTimerMulti : public engine::ProgressTimer {
public:
    /// Null when the sprite is null.
    static OVKProgressTimerMulti* create(engine::Sprite* sprite);

    /// Registers the picture of a file for [from, to]; a missing file registers nothing.
    void addState(float from, float to, std::string_view file, int tag = -1);
    /// Takes the picture of the first range holding `percentage` when it leaves the current
    /// range, then sets the percentage (clamped to 0..100).
    void setPercentage(float percentage);
    /// The tag of the current range (-1 before any).
    int fetchStateTag() const { return currentTag_; }

protected:
    explicit OVKProgressTimerMulti(engine::Sprite* sprite) : ProgressTimer(sprite) {}

private:
    struct State {
        float from, to;
        engine::RefPtr<engine::Sprite> sprite;
        int tag;
    };
    std::vector<State> states_;
    int current_ = -1;  // index into states_, -1 before any
    int currentTag_ = -1;
};
