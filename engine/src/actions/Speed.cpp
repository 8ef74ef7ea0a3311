/*
 * Plays an inner action at another rate by scaling the time it is given: dt 0.5 at speed 2
 * advances it by 1.
 */
#include "engine/actions/Speed.h"

#include "ActionSupport.h"

namespace engine {

Speed::Speed(ActionInterval* action, float speed) : inner_(action), speed_(speed) {}

Speed* Speed::create(ActionInterval* action, float speed) {
    // The other methods use inner_ unchecked, so null is refused here.
    if (!action) return nullptr;
    return detail::autoreleased(new Speed(action, speed));
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    inner_->advance(double(dt) * speed_);
}

}  // namespace engine
