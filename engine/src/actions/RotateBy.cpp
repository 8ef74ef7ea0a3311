/*
 * Turns a node by a fixed number of degrees from the rotation read at start. The sum is not
 * wrapped here, so 720 asks for two full turns, and reverse negates the angle.
 */
#include "engine/actions/RotateBy.h"

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

RotateBy* RotateBy::create(float duration, float degrees) {
    return detail::autoreleased(new RotateBy(duration, degrees));
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
