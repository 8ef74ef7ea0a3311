#pragma once

#include "engine/actions/MoveBy.h"

/// Moves by an offset. Returns the engine action unchanged (autoreleased).
class OVKMoveBy {
public:
    /// By (x, y) in d seconds.
    static engine::MoveBy* applyMove(float d, float x, float y) {
        return engine::MoveBy::create(d, {x, y});
    }
};
