#pragma once

#include "engine/actions/Ease.h"

/// Rate easing at the start. Returns the engine action unchanged (autoreleased).
class OVKEaseIn {
public:
    /// Wraps `a` with power `rate`.
    static engine::EaseIn* applyEaseIn(engine::ActionInterval* a, float rate) {
        return engine::EaseIn::create(a, rate);
    }
};
