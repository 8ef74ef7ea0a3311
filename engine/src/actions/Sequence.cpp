/*
 * Plays child actions one after another on a single clock. Both advance and update turn their
 * input into a time for seek, which drives the current child and steps on through each child whose
 * end has been reached, so one long step can finish several. current_ only moves forward between
 * starts. run_ changes on each start and stop, which lets seek give up when a callback has ended
 * or restarted the sequence.
 */
#include "engine/actions/Sequence.h"

#include "ActionSupport.h"

namespace engine {

namespace {
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    // Summed in double and rounded once, so float error does not grow with the number of children.
    double total = 0;
    for (FiniteTimeAction* a : actions)
        if (a) total += a->getDuration();
    return float(total);
}
}  // namespace

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)) {
    children_.reserve(actions.size());
    ends_.reserve(actions.size());
    double end = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        children_.emplace_back(a);
        end += children_.back().duration;
        // A running total: durations 1, 2 and 0.5 give ends 1, 3 and 3.5.
        ends_.push_back(end);
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return detail::autoreleased(new Sequence(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    current_ = 0;
    currentRunning_ = false;
    if (!children_.empty()) {
        // Started at once, like a single action run on the node: it sees the node as it is now.
        currentRunning_ = true;
        children_[0].action->startWithTarget(target);
    }
}

void Sequence::stop() {
    ++run_;
    if (currentRunning_) {
        // Cleared before the call, so a nested stop() does not stop the same child twice.
        currentRunning_ = false;
        children_[current_].action->stop();
    }
    ActionInterval::stop();
}

void Sequence::advance(double dt) {
    elapsed_ += dt;
    seek(elapsed_, true, elapsed_ + kTimeEpsilon >= duration_);
}

void Sequence::update(float t) {
    seek(double(t) * duration_, false, t >= 1);
}

void Sequence::seek(double time, bool exact, bool final) {
    const unsigned run = run_;
    while (current_ < children_.size()) {
        const ChildAction& child = children_[current_];
        if (!currentRunning_) {
            currentRunning_ = true;
            // Later children start after the one before has stopped, so they read the node as it
            // was left.
            child.action->startWithTarget(target_);
        }
        const double start = ends_[current_] - child.duration;
        // The last child runs on past its end under an overshooting easing until the end.
        const bool last = current_ + 1 == children_.size();
        // With ends 1 and 3, time 1.5 completes the first child and drives the second to 0.5.
        const bool finishes = final || (!last && time + kTimeEpsilon >= ends_[current_]);
        child.driveTo(finishes ? child.duration : time - start, exact);
        if (run != run_) return;  // stopped or restarted by a callback: the node may be gone
        if (!finishes) return;
        currentRunning_ = false;
        child.action->stop();
        ++current_;
    }
}

}  // namespace engine
