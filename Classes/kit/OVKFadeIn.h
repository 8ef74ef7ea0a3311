#pragma once

#include "engine/actions/FadeIn.h"

/// Fades in. Returns the engine action unchanged (autoreleased).
class OVKFadeIn {
public:
    /// To full opacity in d seconds.
    static engine::FadeIn* applyFadeIn(float d) { return engine::FadeIn::create(d); }
};
