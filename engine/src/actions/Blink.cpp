/*
 * Switches a node's visibility on and off a set number of times over the duration, hidden first in
 * each cycle, and puts back the visibility read at start when the action ends or is stopped.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "ActionSupport.h"
#include "engine/core/Node.h"

namespace engine {

Blink::Blink(float duration, unsigned times) : ActionInterval(duration), times_(times) {}

Blink* Blink::create(float duration, unsigned times) {
    return detail::autoreleased(new Blink(duration, times));
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_ || times_ == 0) return;
    if (t == 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.0f / float(times_);
    // With times_ = 2 a slice is 0.5: t = 0.6 leaves 0.1, below 0.25, so hidden; t = 0.8 leaves
    // 0.3, so shown.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

}  // namespace engine
