#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

/// A child of a composite action (sequence, spawn, repeat), seen through the one operation the
/// composite needs: bring it to a local time. Retains the action.
struct ChildAction {
    /// The child (retained).
    RefPtr<FiniteTimeAction> action;
    /// The same object when it is an interval action, else null.
    ActionInterval* interval = nullptr;
    /// Its duration in seconds.
    double duration = 0;

    /// Wraps `a` (not null).
    explicit ChildAction(FiniteTimeAction* a)
        : action(a), interval(dynamic_cast<ActionInterval*>(a)), duration(a->getDuration()) {}

    /// Brings the child to `local` seconds after its start. `exact`: driven by accumulated
    /// frame time, the child keeps its own double clock so nothing drifts; otherwise driven by
    /// the progress of an easing, where local times may run backwards or past the end.
    void driveTo(double local, bool exact) const {
        if (interval) {
            if (exact) {
                interval->advance(local - interval->getElapsed());
            } else {
                interval->update(duration > 0 ? float(local / duration) : 1.0f);
            }
        } else if (!action->isDone()) {
            action->step(0);  // an instant action does its work once
        }
    }
};

}  // namespace engine
