#pragma once

#include "engine/actions/Ease.h"

/// Elastic easing at the end. Returns the engine action unchanged (autoreleased).
class OVKEaseElasticOut {
public:
    /// Wraps `a`.
    static engine::EaseElasticOut* applyEaseElasticOut(engine::ActionInterval* a) {
        return engine::EaseElasticOut::create(a);
    }
    /// Wraps `a` with a period.
    static engine::EaseElasticOut* applyEaseElasticOut(engine::ActionInterval* a, float period) {
        return engine::EaseElasticOut::create(a, period);
    }
};
