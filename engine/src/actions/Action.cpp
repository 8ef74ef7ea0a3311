#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

ActionInterval::ActionInterval(float duration) {
    duration_ = std::max(0.0f, duration);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

void ActionInterval::step(float dt) {
    advance(dt);
}

void ActionInterval::advance(double dt) {
    elapsed_ += dt;
    // The step that completes the action applies exactly 1, even when the accumulated frame
    // time lands a hair short of the duration.
    float t = 1;
    if (elapsed_ + kTimeEpsilon < duration_) t = elapsed_ > 0 ? float(elapsed_ / duration_) : 0;
    update(t);
}

double ActionInterval::overshoot() const {
    return std::max(0.0, elapsed_ - double(duration_));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    overshoot_ = 0;
}

void ActionInstant::step(float dt) {
    if (done_) return;
    // Marked done before the work: the work may stop this action or remove its node.
    done_ = true;
    overshoot_ = dt;
    update(1);
}

}  // namespace engine
