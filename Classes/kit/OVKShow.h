#pragma once

#include "engine/actions/InstantActions.h"

/// Shows the node. Returns the engine action unchanged (autoreleased).
class OVKShow {
public:
    /// A show action.
    static engine::Show* create() { return engine::Show::create(); }
};
