#pragma once

#include "engine/actions/Ease.h"

/// Back easing at both ends. Returns the engine action unchanged (autoreleased).
class OVKEaseBackInOut {
public:
    /// Wraps `a`.
    static engine::EaseBackInOut* applyAction(engine::ActionInterval* a) {
        return engine::EaseBackInOut::create(a);
    }
};
