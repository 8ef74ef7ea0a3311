/*
 * Runs a progress timer between two fixed percentages without reading its current one; from 20 to
 * 80, t = 0.5 sets 50.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressFromTo::ProgressFromTo(float duration, float fromPercentage, float toPercentage)
    : ActionInterval(duration), from_(fromPercentage), to_(toPercentage) {}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo(duration, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

void ProgressFromTo::update(float t) {
    // The cast gives null for a missing target or another type of node, and the update then has no
    // effect.
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
