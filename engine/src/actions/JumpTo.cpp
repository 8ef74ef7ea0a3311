/*
 * Jumps to a fixed position by running JumpBy with an offset worked out anew at each start.
 */
#include "engine/actions/JumpTo.h"

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

JumpTo::JumpTo(float duration, Vec2 position, float height, unsigned jumps)
    : JumpBy(duration, Vec2(), height, jumps), end_(position) {}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, unsigned jumps) {
    return detail::autoreleased(new JumpTo(duration, position, height, jumps));
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Has to follow JumpBy::startWithTarget, which reads start_.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        // Sets end_ itself, as start_ + delta_ can miss it by a rounding step.
        target_->setPosition(end_);
        return;
    }
    JumpBy::update(t);
}

}  // namespace engine
