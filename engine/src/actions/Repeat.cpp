/*
 * Plays an inner action several times in a row on one clock. Both advance, given seconds, and
 * update, given a fraction of the duration, hand a time to seek, which drives the current round
 * and moves on through further rounds as that time allows. Each start and stop changes run_, which
 * is how seek notices that a callback ended or restarted the run.
 */
#include "engine/actions/Repeat.h"

#include "ActionSupport.h"

namespace engine {

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(float(double(action->getDuration()) * times)), inner_(action), times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return detail::autoreleased(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    round_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_.action->startWithTarget(target);
}

void Repeat::stop() {
    ++run_;
    if (innerRunning_) {
        // Cleared before the call, so a nested stop() does not stop the inner action twice.
        innerRunning_ = false;
        inner_.action->stop();
    }
    ActionInterval::stop();
}

void Repeat::advance(double dt) {
    elapsed_ += dt;
    seek(elapsed_, true, elapsed_ + kTimeEpsilon >= duration_);
}

void Repeat::update(float t) {
    seek(double(t) * duration_, false, t >= 1);
}

void Repeat::seek(double time, bool exact, bool final) {
    const unsigned run = run_;
    const double d = inner_.duration;
    while (round_ < times_) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_.action->startWithTarget(target_);
        }
        // Each round's place on the repeat's own clock: nothing accumulates from round to round.
        const double start = double(round_) * d;
        const bool last = round_ + 1 == times_;
        // With d = 1 and three rounds, time 2.5 completes two rounds and drives the third to 0.5.
        // The last round ends on final alone.
        const bool finishes = final || (!last && time + kTimeEpsilon >= start + d);
        inner_.driveTo(finishes ? d : time - start, exact);
        if (run != run_) return;  // stopped or restarted by a callback: the node may be gone
        if (!finishes) return;
        innerRunning_ = false;
        inner_.action->stop();
        ++round_;
    }
}

}  // namespace engine
