/*
 * Moves a node by an offset along a straight line and adds jumps_ vertical hops on top. The start
 * position is read in startWithTarget, and each update works from it, so no rounding error builds
 * up between updates.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

JumpBy::JumpBy(float duration, Vec2 delta, float height, unsigned jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps) {
    return detail::autoreleased(new JumpBy(duration, delta, height, jumps));
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola 4·h·f·(1 − f) over its fraction f of the way.
    const float f = std::fmod(t * float(jumps_), 1.0f);
    // With height_ = 40, f = 0.5 gives 40 * 4 * 0.25 = 40, the peak, and f = 0 gives 0.
    const float hop = height_ * 4 * f * (1 - f);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + hop);
}

}  // namespace engine
