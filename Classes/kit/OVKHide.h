#pragma once

#include "engine/actions/InstantActions.h"

/// Hides the node. Returns the engine action unchanged (autoreleased).
class OVKHide {
public:
    /// A hide action.
    static engine::Hide* create() { return engine::Hide::create(); }
};
