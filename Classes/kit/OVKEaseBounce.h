#pragma once

#include "engine/actions/Ease.h"

/// The bounce base form. Returns the engine action unchanged (autoreleased).
class OVKEaseBounce {
public:
    /// Wraps `a` without changing its timing.
    static engine::EaseBounce* applyEaseBounce(engine::ActionInterval* a) {
        return engine::EaseBounce::create(a);
    }
};
