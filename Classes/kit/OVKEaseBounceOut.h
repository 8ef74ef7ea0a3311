#pragma once

#include "engine/actions/Ease.h"

/// Bounce easing at the end. Returns the engine action unchanged (autoreleased).
class OVKEaseBounceOut {
public:
    /// Wraps `a`.
    static engine::EaseBounceOut* applyEaseBounceOut(engine::ActionInterval* a) {
        return engine::EaseBounceOut::create(a);
    }
};
