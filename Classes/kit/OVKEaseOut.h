#pragma once

#include "engine/actions/Ease.h"

/// Rate easing at the end. Returns the engine action unchanged (autoreleased).
class OVKEaseOut {
public:
    /// Wraps `a` with power `rate`.
    static engine::EaseOut* applyEaseOut(engine::ActionInterval* a, float rate) {
        return engine::EaseOut::create(a, rate);
    }
};
