/*
 * Adds hops to a node's height by applying only the difference from the lift already given, so
 * other moves of the node are kept.
 */
#include "minigames/FishingBob.h"

#include <cmath>

#include "engine/core/Node.h"

FishingBob::FishingBob(float duration, float height, unsigned jumps)
    : engine::ActionInterval(duration), height_(height), jumps_(jumps) {}

FishingBob* FishingBob::create(float duration, float height, unsigned jumps) {
    auto* bob = new FishingBob(duration, height, jumps);
    bob->autorelease();
    return bob;
}

void FishingBob::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    lift_ = 0;
}

float FishingBob::liftAt(float t) const {
    if (t >= 1) return 0;
    // Each hop is a parabola 4·h·f·(1 − f) over its fraction f of the way.
    const float f = std::fmod(t * float(jumps_), 1.0f);
    // With height 20 and 2 jumps, t = 0.25 gives f = 0.5 and the top of the first hop,
    // 20·4·0.5·0.5 = 20.
    return height_ * 4 * f * (1 - f);
}

void FishingBob::update(float t) {
    if (!target_) return;
    const float lift = liftAt(t);
    target_->setPositionY(target_->getPositionY() + lift - lift_);
    lift_ = lift;
}
