#pragma once

#include "engine/actions/Ease.h"

/// The elastic base form (timing unchanged). Returns the engine action unchanged (autoreleased).
class OVKEaseElastic {
public:
    /// Wraps `a`.
    static engine::EaseElastic* applyEaseElastic(engine::ActionInterval* a) {
        return engine::EaseElastic::create(a);
    }
    /// Wraps `a` with a period.
    static engine::EaseElastic* applyEaseElastic(engine::ActionInterval* a, float period) {
        return engine::EaseElastic::create(a, period);
    }
};
