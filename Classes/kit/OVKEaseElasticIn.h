#pragma once

#include "engine/actions/Ease.h"

/// Elastic easing at the start. Returns the engine action unchanged (autoreleased).
class OVKEaseElasticIn {
public:
    /// Wraps `a`.
    static engine::EaseElasticIn* applyEaseElasticIn(engine::ActionInterval* a) {
        return engine::EaseElasticIn::create(a);
    }
    /// Wraps `a` with a period.
    static engine::EaseElasticIn* applyEaseElasticIn(engine::ActionInterval* a, float period) {
        return engine::EaseElasticIn::create(a, period);
    }
};
