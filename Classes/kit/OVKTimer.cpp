/*
 * Passes each scheduling call on to the node itself and does nothing for a null node, so callers
 * need no check of their own. No state is kept here.
 */
#include "kit/OVKTimer.h"

#include "engine/core/Node.h"

void OVKTimer::OVKSchedule(engine::Node* node, engine::SEL_SCHEDULE selector) {
    if (node) node->schedule(selector, 0);
}

void OVKTimer::OVKSchedule(engine::Node* node, engine::SEL_SCHEDULE selector, float interval) {
    if (node) node->schedule(selector, interval);
}

void OVKTimer::OVKSchedule(engine::Node* node, engine::SEL_SCHEDULE selector, float interval,
                           unsigned repeat, float delay) {
    // The repeat count excludes the first call: interval 2, repeat 3 and delay 5 give calls at 5,
    // 7, 9 and 11 s.
    if (node) node->schedule(selector, interval, repeat, delay);
}

void OVKTimer::OVKScheduleOnce(engine::Node* node, engine::SEL_SCHEDULE selector, float delay) {
    if (node) node->scheduleOnce(selector, delay);
}

void OVKTimer::OVKUnschedule(engine::Node* node, engine::SEL_SCHEDULE selector) {
    if (node) node->unschedule(selector);
}

void OVKTimer::OVKUnscheduleAllSelectors(engine::Node* node) {
    if (node) node->unscheduleAllSelectors();
}

void OVKTimer::OVKPauseSchedulerAndActions(engine::Node* node) {
    if (node) node->pauseSchedulerAndActions();
}

void OVKTimer::OVKResumeSchedulerAndActions(engine::Node* node) {
    if (node) node->resumeSchedulerAndActions();
}

void OVKTimer::OVKScheduleUpdate(engine::Node* node) {
    if (node) node->scheduleUpdate();
}

void OVKTimer::OVKUnscheduleUpdate(engine::Node* node) {
    if (node) node->unscheduleUpdate();
}

void OVKTimer::OVKUpdate(engine::Node* node, float dt) {
    // Runs the update directly, before this call returns, whether or not the node's per-frame
    // update is scheduled.
    if (node) node->update(dt);
}
