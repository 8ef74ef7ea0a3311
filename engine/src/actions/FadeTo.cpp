/*
 * Fades a node in a straight line from the opacity it has at start to a fixed one, so
 * startWithTarget must run before update.
 */
#include "engine/actions/FadeTo.h"

#include "ActionSupport.h"
#include "ColorMath.h"
#include "engine/core/Node.h"

namespace engine {

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return detail::autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // From 200 to 100 at t = 0.25 this gives 200 - 100 * 0.25 = 175.
    if (target_) target_->setOpacity(detail::toChannel(from_ + (float(to_) - from_) * t));
}

}  // namespace engine
