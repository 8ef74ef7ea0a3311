/*
 * Moves a node in a straight line from where it stands at start to a fixed position.
 */
#include "engine/actions/MoveTo.h"

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

MoveTo::MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return detail::autoreleased(new MoveTo(duration, position));
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // At the end end_ is used directly, since start_ + (end_ - start_) can round to a slightly
    // different value.
    target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
