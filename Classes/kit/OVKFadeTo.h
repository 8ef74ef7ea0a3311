#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/actions/FadeTo.h"

/// Fades to an opacity. Returns the engine action unchanged (autoreleased).
class OVKFadeTo {
public:
    /// To `opacity` (0..255) in d seconds.
    static engine::FadeTo* applyFade(float d, float opacity) {
        return engine::FadeTo::create(d, uint8_t(std::clamp(opacity, 0.0f, 255.0f)));
    }
};
