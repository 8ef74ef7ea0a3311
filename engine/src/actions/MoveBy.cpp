/*
 * Shifts a node by a fixed offset from the position it had at start. Each update sets the position
 * from that start, so a move made by other code in between is overwritten.
 */
#include "engine/actions/MoveBy.h"

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return detail::autoreleased(new MoveBy(duration, delta));
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

}  // namespace engine
