#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/core/Selectors.h"

/// Calls a member function with the node and a pointer. Returns the engine action unchanged
/// (autoreleased).
class OVKCallFuncND {
public:
    /// target->selector(node, data); the data must outlive the action.
    static engine::CallFuncND* create(engine::Ref* target, engine::SEL_CallFuncND selector,
                                      void* data) {
        return engine::CallFuncND::create(target, selector, data);
    }
};
