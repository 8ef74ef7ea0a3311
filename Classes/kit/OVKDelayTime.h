#pragma once

#include "engine/actions/DelayTime.h"

/// Waits. Returns the engine action unchanged (autoreleased).
class OVKDelayTime {
public:
    /// Does nothing for d seconds.
    static engine::DelayTime* applyDelayTime(float d) { return engine::DelayTime::create(d); }
};
