#pragma once

#include "engine/actions/Ease.h"

/// Back easing at the end. Returns the engine action unchanged (autoreleased).
class OVKEaseBackOut {
public:
    /// Wraps `a`.
    static engine::EaseBackOut* applyAction(engine::ActionInterval* a) {
        return engine::EaseBackOut::create(a);
    }
};
