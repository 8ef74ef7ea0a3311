/*
 * Turns a node to a fixed angle by the shorter way, which is chosen once at start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

RotateTo* RotateTo::create(float duration, float degrees) {
    return detail::autoreleased(new RotateTo(duration, degrees));
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Within one turn, then the shorter way round.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340 and becomes 20; exactly 180 is kept as it is.
    diff_ = end_ - start_;
    diff_ = std::fmod(diff_, 360.0f);
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // start_ + diff_ can be a whole turn away from end_, as 350 + 20 = 370 is from 10, so the end
    // is set directly.
    target_->setRotation(t == 1 ? end_ : start_ + diff_ * t);
}

}  // namespace engine
