#pragma once

#include "engine/actions/ChildAction.h"

namespace engine::detail {

/// Hands the creator's reference of a freshly made action to the autorelease pool.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine::detail
