#pragma once

#include "engine/core/Selectors.h"

namespace engine {
class Node;
}

/// Timers over the engine scheduler, for a node and one of its member functions taking the
/// elapsed time. Scheduling a function already scheduled only changes its interval.
class OVKTimer {
public:
    /// Every frame.
    static void OVKSchedule(engine::Node* node, engine::SEL_SCHEDULE selector);
    /// Every `interval` seconds.
    static void OVKSchedule(engine::Node* node, engine::SEL_SCHEDULE selector, float interval);
    /// First after `delay` (or `interval` when 0), then `repeat` more times every `interval`.
    static void OVKSchedule(engine::Node* node, engine::SEL_SCHEDULE selector, float interval,
                            unsigned repeat, float delay);
    /// Once after `delay`.
    static void OVKScheduleOnce(engine::Node* node, engine::SEL_SCHEDULE selector, float delay);
    static void OVKUnschedule(engine::Node* node, engine::SEL_SCHEDULE selector);
    static void OVKUnscheduleAllSelectors(engine::Node* node);
    static void OVKPauseSchedulerAndActions(engine::Node* node);
    static void OVKResumeSchedulerAndActions(engine::Node* node);
    /// The node's `update(dt)` every frame.
    static void OVKScheduleUpdate(engine::Node* node);
    static void OVKUnscheduleUpdate(engine::Node* node);
    /// Calls the node's per-frame update once.
    static void OVKUpdate(engine::Node* node, float dt);
};
