#include "engine/actions/RepeatForever.h"

#include "ActionSupport.h"

namespace engine {

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return detail::autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++run_;
    roundTime_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    ++run_;
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = run_;
    const double d = inner_->getDuration();
    roundTime_ += dt;
    for (;;) {
        // Without a duration every round would end at once: one round a step, not a hang.
        const bool finishes = d <= kTimeEpsilon || roundTime_ + kTimeEpsilon >= d;
        inner_->advance((finishes ? d : roundTime_) - inner_->getElapsed());
        if (run != run_) return;  // stopped or restarted by a callback: the node may be gone
        if (!finishes) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (d <= kTimeEpsilon) {
            roundTime_ = 0;
            return;
        }
        // The left-over (possibly a hair below zero when a round ended within the tolerance)
        // starts the next round, keeping every round's end on the same grid.
        roundTime_ -= d;
    }
}

}  // namespace engine
