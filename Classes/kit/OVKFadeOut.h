#pragma once

#include "engine/actions/FadeOut.h"

/// Fades out. Returns the engine action unchanged (autoreleased).
class OVKFadeOut {
public:
    /// To transparent in d seconds.
    static engine::FadeOut* applyFadeOut(float d) { return engine::FadeOut::create(d); }
};
