/*
 * Calls node updates and timers once per frame, updates first in order of priority and then timers
 * in the order they were added. Callbacks may schedule and unschedule freely, so while a frame is
 * walked removals only mark entries, new timers wait in a separate list and new updates are
 * appended. After the walk the waiting timers are merged, marked entries erased and updates sorted
 * again. An entry added during a frame is first considered in the next one, and paused nodes are
 * skipped without gathering time.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

// A timer is known by target and selector, or by target and key when the selector is null. Removed
// timers do not match, so the same key can be scheduled again before the old entry is erased.
Scheduler::Timer* Scheduler::find(const Node* target, SEL_SCHEDULE selector, std::string_view key) {
    auto matches = [&](const Timer& t) {
        return !t.removed && t.target == target && t.selector == selector &&
               (selector || t.key == key);
    };
    for (Timer& t : timers_)
        if (matches(t)) return &t;
    for (Timer& t : pendingTimers_)
        if (matches(t)) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, SEL_SCHEDULE selector,
                                        std::string_view key) const {
    return const_cast<Scheduler*>(this)->find(target, selector, key);
}

// Scheduling something twice changes only the interval of the existing timer; its elapsed time,
// repeat count, delay and callback stay. New timers are held back during an update because growing
// timers_ would move the timer whose callback is running.
void Scheduler::add(Timer timer) {
    if (Timer* existing = find(timer.target, timer.selector, timer.key)) {
        existing->interval = timer.interval;
        return;
    }
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::schedule(Node* target, SEL_SCHEDULE selector, float interval, unsigned repeat,
                         float delay) {
    if (!target || !selector) return;
    Timer timer;
    timer.target = target;
    timer.selector = selector;
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    // A positive delay replaces the interval for the first call. With no delay the first call
    // waits one full interval.
    timer.useDelay = delay > 0;
    timer.addedFrame = Director::instance().frameCount();
    add(std::move(timer));
}

void Scheduler::schedule(Node* target, std::string_view key, std::function<void(float)> callback,
                         float interval, unsigned repeat, float delay) {
    if (!callback || key.empty()) return;
    Timer timer;
    timer.target = target;
    timer.key = std::string(key);
    timer.callback = std::move(callback);
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    timer.useDelay = delay > 0;
    timer.addedFrame = Director::instance().frameCount();
    add(std::move(timer));
}

void Scheduler::unschedule(Node* target, SEL_SCHEDULE selector) {
    if (Timer* t = find(target, selector, {})) {
        // Erasing here would shift the entries update() is walking by index.
        t->removed = true;
        needsCompact_ = true;
    }
}

void Scheduler::unschedule(Node* target, std::string_view key) {
    if (Timer* t = find(target, nullptr, key)) {
        t->removed = true;
        needsCompact_ = true;
    }
}

bool Scheduler::isScheduled(const Node* target, SEL_SCHEDULE selector) const {
    return find(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return find(target, nullptr, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!target) return;
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& t : *list)
            if (t.target == target && !t.removed) {
                t.removed = true;
                needsCompact_ = true;
            }
    unscheduleUpdate(target);
    // Outside a frame the entries go at once. Within one they stay marked, and update() skips them
    // before it looks at the target, which may be gone by then.
    if (!updating_ && needsCompact_) compact();
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (!target) return;
    // A second request is ignored, even with another priority; unschedule first to change it.
    for (UpdateEntry& entry : updates_)
        if (entry.target == target && !entry.removed) return;
    UpdateEntry entry{target, priority, Director::instance().frameCount(), false};
    // Lower priority first; equal priorities in the order scheduled.
    auto it = std::find_if(updates_.begin(), updates_.end(),
                           [&](const UpdateEntry& e) { return e.priority > priority; });
    if (updating_) {
        // Inserting would shift entries being walked; append and sort after the frame.
        updates_.push_back(entry);
        needsCompact_ = true;
    } else {
        updates_.insert(it, entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : updates_)
        if (entry.target == target && !entry.removed) {
            entry.removed = true;
            needsCompact_ = true;
        }
}

void Scheduler::fire(Timer& timer, float dt) {
    Node* target = timer.target;
    // Selectors are member pointers of Ref, so the node is cast to its base for the call.
    if (timer.selector) {
        (static_cast<Ref*>(target)->*timer.selector)(dt);
    } else {
        // Safe to call in place: removal only marks the timer until the frame is over.
        timer.callback(dt);
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    const uint64_t frame = Director::instance().frameCount();
    // The count is fixed beforehand, so entries appended by callbacks are not reached in this
    // walk.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = updates_[i];
        if (entry.removed) continue;
        if (entry.addedFrame == frame) continue;  // counts from the next frame
        if (entry.target->isPaused()) continue;
        // Copied out because update() may append to updates_ and move its storage, leaving `entry`
        // dangling.
        Node* target = entry.target;
        // Keeps the node alive if its own update drops the last other reference.
        target->retain();
        target->update(dt);
        target->release();
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed) continue;
        if (timers_[i].addedFrame == frame) continue;
        if (timers_[i].target && timers_[i].target->isPaused()) continue;
        timers_[i].elapsed += dt;
        // At most a few catch-up fires per frame keeps a long frame from spinning.
        for (int guard = 0; guard < 8 && !timers_[i].removed; ++guard) {
            Timer& t = timers_[i];
            // The delay counts only until the first call, after which useDelay is cleared and the
            // interval takes over.
            const double due = t.useDelay ? t.delay : t.interval;
            if (t.elapsed + kTimeEpsilon < due) break;
            // Callbacks get the nominal period, not the frame time. With interval 0.5 and 1.2
            // seconds elapsed, the timer fires twice with 0.5 and keeps 0.2. A timer with interval
            // 0 and no delay gets all the elapsed time instead.
            const double fired = t.interval > 0 || t.useDelay ? due : t.elapsed;
            // The epsilon allows firing slightly early, which would otherwise leave a small
            // negative remainder.
            t.elapsed = std::max(0.0, t.elapsed - fired);
            t.useDelay = false;
            // `fired` does not yet count this call: with repeat 2 the calls see 0, 1 and 2, and
            // the third is the last.
            const bool last = t.repeat != kRepeatForever && t.fired >= t.repeat;
            ++t.fired;
            if (last) {
                // Marked before the callback runs, so the callback can schedule the same selector
                // or key anew instead of finding the finished timer.
                t.removed = true;
                needsCompact_ = true;
            }
            Node* target = t.target;
            if (target) target->retain();
            fire(t, float(fired));  // `t` may dangle after this only if timers_ grew: it cannot
            if (target) target->release();
            if (timers_[i].interval <= 0) break;  // every-frame timers fire once a frame
        }
    }
    // Cleared before the merge, now that nothing walks the lists and they may grow and shrink.
    updating_ = false;
    if (!pendingTimers_.empty()) {
        // Timers cancelled while waiting are moved too and fall to compact() right after.
        for (Timer& t : pendingTimers_) timers_.push_back(std::move(t));
        pendingTimers_.clear();
    }
    if (needsCompact_) compact();
}

// Must not run during the walk in update(), since it moves entries in both lists.
void Scheduler::compact() {
    needsCompact_ = false;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
        timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    // Stable insertion sort: entries appended during a frame are the only ones out of place,
    // and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < updates_.size(); ++i) {
        const UpdateEntry entry = updates_[i];
        size_t j = i;
        for (; j > 0 && updates_[j - 1].priority > entry.priority; --j)
            updates_[j] = updates_[j - 1];
        updates_[j] = entry;
    }
}

// Counts timers still waiting to be merged but neither removed ones nor per-frame updates.
size_t Scheduler::timerCount() const {
    size_t count = 0;
    for (const Timer& t : timers_) count += !t.removed;
    for (const Timer& t : pendingTimers_) count += !t.removed;
    return count;
}

void Scheduler::unscheduleAll() {
    timers_.clear();
    pendingTimers_.clear();
    updates_.clear();
    needsCompact_ = false;
}

}  // namespace engine
