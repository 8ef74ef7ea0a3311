#pragma once

#include <cstdarg>
#include <type_traits>
#include <vector>

#include "engine/actions/Spawn.h"

class OVKArray;

/// Actions together. Returns the engine spawn (autoreleased).
class OVKSpawn {
public:
    /// From the actions (nulls, such as a closing null, are left out).
    template <class... Actions>
    static engine::Spawn* applySpawn(Actions... actions) {
        std::vector<engine::FiniteTimeAction*> list;
        (append(list, actions), ...);
        return engine::Spawn::create(list);
    }
    /// `first` and `second` together.
    static engine::Spawn* applyWithTwoActions(engine::FiniteTimeAction* first,
                                              engine::FiniteTimeAction* second);
    /// The actions held by the array.
    static engine::Spawn* applyWithArray(const OVKArray* actions);
    /// `first` and the actions of the null-terminated argument list.
    static engine::Spawn* applyWithVariableList(engine::FiniteTimeAction* first, va_list rest);

private:
    template <class T>
    static void append(std::vector<engine::FiniteTimeAction*>& list, T action) {
        if constexpr (!std::is_null_pointer_v<T>) {
            if (action) list.push_back(action);
        }
    }
};
