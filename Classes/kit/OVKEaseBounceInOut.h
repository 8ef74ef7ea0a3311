#pragma once

#include "engine/actions/Ease.h"

/// Bounce easing at both ends. Returns the engine action unchanged (autoreleased).
class OVKEaseBounceInOut {
public:
    /// Wraps `a`.
    static engine::EaseBounceInOut* applyEaseBounceInOut(engine::ActionInterval* a) {
        return engine::EaseBounceInOut::create(a);
    }
};
