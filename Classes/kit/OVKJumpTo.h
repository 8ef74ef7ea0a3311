#pragma once

#include "engine/actions/JumpTo.h"

/// Jumps to a position. Returns the engine action unchanged (autoreleased).
class OVKJumpTo {
public:
    /// To (x, y) in `jumps` hops of `height`.
    static engine::JumpTo* applyJump(float d, float x, float y, float height, unsigned jumps) {
        return engine::JumpTo::create(d, {x, y}, height, jumps);
    }
};
