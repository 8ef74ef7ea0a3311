#pragma once

#include "engine/actions/Repeat.h"

/// Repeats an action a number of times. Returns the engine action unchanged (autoreleased).
class OVKRepeat {
public:
    /// `a` `times` times in a row.
    static engine::Repeat* applyRepeat(engine::FiniteTimeAction* a, unsigned times) {
        return engine::Repeat::create(a, times);
    }
};
