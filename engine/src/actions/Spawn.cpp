/*
 * Runs child actions side by side on one clock, for as long as the longest of them. Both advance
 * and update pass a time to seek, which drives each child still running and stops the shorter ones
 * as their ends are reached. running_ holds one flag per child, so a finished child is neither
 * driven nor stopped again. A change in run_ tells seek that a callback stopped or restarted the
 * group.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "ActionSupport.h"

namespace engine {

namespace {
float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}
}  // namespace

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)) {
    children_.reserve(actions.size());
    for (FiniteTimeAction* a : actions)
        if (a) children_.emplace_back(a);
    // Sized from children_, which leaves out null entries, so both share one index.
    running_.assign(children_.size(), 0);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return detail::autoreleased(new Spawn(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    for (size_t i = 0; i < children_.size(); ++i) {
        running_[i] = 1;
        children_[i].action->startWithTarget(target);
    }
}

void Spawn::stop() {
    ++run_;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!running_[i]) continue;
        // Cleared before the call, so a nested stop() skips this child.
        running_[i] = 0;
        children_[i].action->stop();
    }
    ActionInterval::stop();
}

void Spawn::advance(double dt) {
    elapsed_ += dt;
    seek(elapsed_, true, elapsed_ + kTimeEpsilon >= duration_);
}

void Spawn::update(float t) {
    seek(double(t) * duration_, false, t >= 1);
}

void Spawn::seek(double time, bool exact, bool final) {
    const unsigned run = run_;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!running_[i]) continue;
        const ChildAction& child = children_[i];
        // The longest child runs on past its end under an overshooting easing until the end.
        const bool longest = child.duration >= duration_;
        // With durations 1 and 3, time 1.5 drives the first child to 1 and stops it, and the
        // second to 1.5. Children that tie for longest all wait for final.
        const bool finishes = final || (!longest && time + kTimeEpsilon >= child.duration);
        child.driveTo(finishes ? child.duration : time, exact);
        if (run != run_) return;  // stopped or restarted by a callback: the node may be gone
        if (finishes) {
            running_[i] = 0;
            child.action->stop();
        }
    }
}

}  // namespace engine
