#pragma once

#include "engine/actions/Ease.h"

/// Back easing at the start. Returns the engine action unchanged (autoreleased).
class OVKEaseBackIn {
public:
    /// Wraps `a`.
    static engine::EaseBackIn* applyAction(engine::ActionInterval* a) {
        return engine::EaseBackIn::create(a);
    }
};
