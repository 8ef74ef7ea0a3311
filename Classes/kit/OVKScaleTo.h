#pragma once

#include "engine/actions/ScaleTo.h"

/// Scales to a value. Returns the engine action unchanged (autoreleased).
class OVKScaleTo {
public:
    /// Both axes to s in d seconds.
    static engine::ScaleTo* applyScale(float d, float s) { return engine::ScaleTo::create(d, s); }
    /// Each axis to its own scale.
    static engine::ScaleTo* applyScale(float d, float sx, float sy) {
        return engine::ScaleTo::create(d, sx, sy);
    }
};
