#pragma once

#include "engine/actions/RotateBy.h"

/// Rotates by an angle. Returns the engine action unchanged (autoreleased).
class OVKRotateBy {
public:
    /// By `angle` degrees (clockwise) in d seconds.
    static engine::RotateBy* applyRotate(float d, float angle) {
        return engine::RotateBy::create(d, angle);
    }
};
