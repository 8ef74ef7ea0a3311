#pragma once

#include <optional>
#include <vector>

#include "engine/core/Types.h"
#include "phases/Callback.h"

namespace engine {
class Node;
}  // namespace engine
class OVKImage;

/// Something that happens the first time only: a voice line, a task counted, a closing line.
class Once {
public:
    /// The next `first` is true again.
    void reset() { done_ = false; }
    /// True the first time it is asked, false ever after.
    bool first() {
        if (done_) return false;
        done_ = true;
        return true;
    }
    bool done() const { return done_; }

private:
    bool done_ = false;
};

/// A looping sound effect that is either on (with the id it was started under) or off.
class LoopingEffect {
public:
    /// Starts the loop unless it is on already.
    void start(const char* file);
    /// Stops the loop if it is on.
    void stop();
    /// Stops the sound but still counts as on: a start does nothing until the next stop.
    void mute();
    bool playing() const { return playing_; }

private:
    unsigned id_ = 0;
    bool playing_ = false;
};

/// A box on the design canvas (768 x 1024) that a touch is tested against where no picture
/// marks the spot; the edges themselves are outside.
struct Place {
    float left, right, bottom, top;

    constexpr bool contains(engine::Vec2 designPoint) const {
        return left < designPoint.x && designPoint.x < right && bottom < designPoint.y &&
               designPoint.y < top;
    }
};

/// One tool of an examination, as the frame plays it: where a touch picks it up, where it
/// rests, what follows the finger and what it must reach, and what happens on reaching the
/// target, on release and on cancel. The phase fills one in for each of its tools once its
/// pictures are built; the frame runs the touches through them. Pictures may be null (a
/// missing file): a rule with a null picture never picks, follows or reaches.
struct ToolRule {
    /// What `dragState()` says while the tool is held; 0 for a tap that holds nothing.
    int id = 0;
    /// The panel thumbnail: a touch on it picks the tool; it hides while the tool is out.
    OVKImage* thumb = nullptr;
    /// Another picture a touch picks the tool up on (besides, or instead of, the thumbnail).
    const engine::Node* grip = nullptr;
    /// Where the tool and its thumbnail rest (design point).
    engine::Vec2 home{};
    /// The picture that follows the finger while the tool is held.
    OVKImage* held = nullptr;
    /// The picture whose box must meet a target's (the held one when null).
    const engine::Node* probe = nullptr;
    /// The pictures whose box the probe must meet; the first met is the one reached.
    std::vector<const engine::Node*> targets{};
    /// A place the touch itself must reach, where no picture marks the target.
    std::optional<Place> place{};

    /// Whether a touch may pick the tool now, and whether reaching counts now (always when
    /// empty).
    Callback<bool> canPick{}, canReach{};
    /// The touch picked the tool (it is held already when `id` is not 0).
    Callback<void> onPick{};
    /// A move while held, instead of following the finger towards the target.
    Callback<void> onMove{};
    /// After the held picture followed the finger: what else goes with it.
    Callback<void> onFollow{};
    /// The tool reached its place or a target; it is let go first.
    Callback<void> onReach{};
    /// The finger lifted while holding the tool; the tool is let go first unless it
    /// `keepsHold` (the next move anywhere carries on).
    Callback<void> onRelease{};
    /// The system took the touch; as a release when empty.
    Callback<void> onCancel{};
    bool keepsHold = false;
    /// Whether counting its task, when that is the last one, says the closing line.
    bool closingLineWhenLast = false;

    /// Which of the targets was reached last (its index), -1 before.
    int reached = -1;
    /// The tool's task, counted once.
    Once counted{};
};
