#pragma once

#include "engine/actions/ScaleBy.h"

/// Scales by a factor. Returns the engine action unchanged (autoreleased).
class OVKScaleBy {
public:
    /// Both axes by s in d seconds.
    static engine::ScaleBy* applyScale(float d, float s) { return engine::ScaleBy::create(d, s); }
    /// Each axis by its own factor.
    static engine::ScaleBy* applyScale(float d, float sx, float sy) {
        return engine::ScaleBy::create(d, sx, sy);
    }
};
