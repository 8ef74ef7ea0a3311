#pragma once

#include "engine/actions/Ease.h"

/// Bounce easing at the start. Returns the engine action unchanged (autoreleased).
class OVKEaseBounceIn {
public:
    /// Wraps `a`.
    static engine::EaseBounceIn* applyEaseBounceIn(engine::ActionInterval* a) {
        return engine::EaseBounceIn::create(a);
    }
};
