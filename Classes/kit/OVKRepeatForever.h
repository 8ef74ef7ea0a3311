#pragma once

#include "engine/actions/RepeatForever.h"

/// Repeats an action until stopped. Returns the engine action unchanged (autoreleased).
class OVKRepeatForever {
public:
    /// `a` over and over.
    static engine::RepeatForever* applyRepeatForever(engine::ActionInterval* a) {
        return engine::RepeatForever::create(a);
    }
};
