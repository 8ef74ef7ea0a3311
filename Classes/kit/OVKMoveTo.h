#pragma once

#include "engine/actions/MoveTo.h"

/// Moves to a position. Returns the engine action unchanged (autoreleased).
class OVKMoveTo {
public:
    /// To (x, y) in d seconds.
    static engine::MoveTo* applyMove(float d, float x, float y) {
        return engine::MoveTo::create(d, {x, y});
    }
};
