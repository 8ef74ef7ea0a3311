#pragma once

#include "engine/actions/JumpBy.h"

/// Jumps by an offset. Returns the engine action unchanged (autoreleased).
class OVKJumpBy {
public:
    /// By (x, y) in `jumps` hops of `height`.
    static engine::JumpBy* applyJump(float d, float x, float y, float height, unsigned jumps) {
        return engine::JumpBy::create(d, {x, y}, height, jumps);
    }
};
