#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/core/Selectors.h"

/// Calls a member function. Returns the engine action unchanged (autoreleased).
class OVKCallFunc {
public:
    /// target->selector().
    static engine::CallFunc* create(engine::Ref* target, engine::SEL_CallFunc selector) {
        return engine::CallFunc::create(target, selector);
    }
};
