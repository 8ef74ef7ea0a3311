#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace engine {

/// Moves the node by an offset in parabolic hops.
class JumpBy : public ActionInterval {
public:
    /// Travels `delta` in `jumps` hops, each rising `height` above the straight path.
    static JumpBy* create(float duration, Vec2 delta, float height, unsigned jumps);
    /// A new, unstarted copy.
    JumpBy* clone() const;
    /// The jump by the opposite offset, as a new action.
    JumpBy* reverse() const;
    /// Records the start position.
    void startWithTarget(Node* target) override;
    /// Places the node on the current hop; t = 1 lands exactly on start + delta.
    void update(float t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, unsigned jumps);
    Vec2 delta_;
    Vec2 start_;
    float height_;
    unsigned jumps_;
};

}  // namespace engine
