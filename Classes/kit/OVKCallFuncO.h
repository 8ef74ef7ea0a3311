#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/core/Selectors.h"

/// Calls a member function with an object. Returns the engine action unchanged (autoreleased).
class OVKCallFuncO {
public:
    /// target->selector(object); the object is retained by the action.
    static engine::CallFuncO* create(engine::Ref* target, engine::SEL_CallFuncO selector,
                                     engine::Ref* object) {
        return engine::CallFuncO::create(target, selector, object);
    }
};
