#pragma once

#include "engine/actions/Ease.h"

/// Rate easing at both ends. Returns the engine action unchanged (autoreleased).
class OVKEaseInOut {
public:
    /// Wraps `a` with power `rate`.
    static engine::EaseInOut* applyEaseInOut(engine::ActionInterval* a, float rate) {
        return engine::EaseInOut::create(a, rate);
    }
};
