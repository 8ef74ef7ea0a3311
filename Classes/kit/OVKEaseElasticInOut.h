#pragma once

#include "engine/actions/Ease.h"

/// Elastic easing at both ends. Returns the engine action unchanged (autoreleased).
class OVKEaseElasticInOut {
public:
    /// Wraps `a`.
    static engine::EaseElasticInOut* applyEaseElasticInOut(engine::ActionInterval* a) {
        return engine::EaseElasticInOut::create(a);
    }
    /// Wraps `a` with a period.
    static engine::EaseElasticInOut* applyEaseElasticInOut(engine::ActionInterval* a,
                                                           float period) {
        return engine::EaseElasticInOut::create(a, period);
    }
};
