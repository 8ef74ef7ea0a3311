#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Selectors.h"

namespace engine {

class Node;

/// Timers and per-frame updates, fired in the order they were scheduled.
/// A timer with delay D and interval I fires at D (or at I when D is 0), then every I;
/// left-over time carries into the next interval, so timers do not drift. A timer scheduled
/// during a frame counts time from the next frame on.
/// @warning Callbacks may schedule and unschedule freely, also on other nodes.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules a member function of the target. If already scheduled, only the interval
    /// changes. `repeat` counts the fires after the first; kRepeatForever never stops.
    void schedule(Node* target, SEL_SCHEDULE selector, float interval, unsigned repeat,
                  float delay);
    /// Function-object timer under a key (same rules; the key identifies it on the target).
    void schedule(Node* target, std::string_view key, std::function<void(float)> callback,
                  float interval, unsigned repeat, float delay);
    void unschedule(Node* target, SEL_SCHEDULE selector);
    void unschedule(Node* target, std::string_view key);
    bool isScheduled(const Node* target, SEL_SCHEDULE selector) const;
    bool isScheduled(const Node* target, std::string_view key) const;
    /// Timers and the per-frame update of the target.
    void unscheduleAllForTarget(Node* target);
    /// The target's `update(dt)` every frame; lower priority first, then in order scheduled.
    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    /// Fires what is due.
    void update(float dt);
    /// Timers of all targets (tests).
    size_t timerCount() const;
    void unscheduleAll();

private:
    struct Timer {
        Node* target = nullptr;
        SEL_SCHEDULE selector = nullptr;
        std::string key;
        std::function<void(float)> callback;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = kRepeatForever;
        unsigned fired = 0;
        bool useDelay = false;
        uint64_t addedFrame = 0;  // frame it was scheduled in: counts from the next one
        bool removed = false;
    };
    struct UpdateEntry {
        Node* target = nullptr;
        int priority = 0;
        uint64_t addedFrame = 0;
        bool removed = false;
    };
    Timer* find(const Node* target, SEL_SCHEDULE selector, std::string_view key);
    const Timer* find(const Node* target, SEL_SCHEDULE selector, std::string_view key) const;
    void add(Timer timer);
    void fire(Timer& timer, float dt);
    void compact();

    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;  // scheduled while firing
    std::vector<UpdateEntry> updates_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
