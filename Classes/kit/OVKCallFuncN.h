#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/core/Selectors.h"

/// Calls a member function with the node. Returns the engine action unchanged (autoreleased).
class OVKCallFuncN {
public:
    /// target->selector(node).
    static engine::CallFuncN* create(engine::Ref* target, engine::SEL_CallFuncN selector) {
        return engine::CallFuncN::create(target, selector);
    }
};
