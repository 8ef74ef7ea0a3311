#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

/// Jumps the node to a position in parabolic hops.
class JumpTo : public JumpBy {
public:
    /// Ends at `position` after `jumps` hops of `height`.
    static JumpTo* create(float duration, Vec2 position, float height, unsigned jumps);
    /// A new, unstarted copy.
    JumpTo* clone() const;
    /// Records the start and the offset to the end position.
    void startWithTarget(Node* target) override;
    /// Places the node on the current hop; t = 1 lands exactly on the end.
    void update(float t) override;

protected:
    JumpTo(float duration, Vec2 position, float height, unsigned jumps);

private:
    Vec2 end_;
};

}  // namespace engine
