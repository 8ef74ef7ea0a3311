#pragma once

#include <cstdarg>
#include <type_traits>
#include <vector>

#include "engine/actions/Sequence.h"

class OVKArray;

/// Actions one after another. Returns the engine sequence (autoreleased).
class OVKSequence {
public:
    /// From the actions in order (nulls, such as a closing null, are left out).
    template <class... Actions>
    static engine::Sequence* applySequence(Actions... actions) {
        std::vector<engine::FiniteTimeAction*> list;
        (append(list, actions), ...);
        return engine::Sequence::create(list);
    }
    /// `first`, then `second`.
    static engine::Sequence* applyWithTwoActions(engine::FiniteTimeAction* first,
                                                 engine::FiniteTimeAction* second);
    /// The actions held by the array, in order.
    static engine::Sequence* applyWithArray(const OVKArray* actions);
    /// `first`, then the actions of the null-terminated argument list.
    static engine::Sequence* applyWithVariableList(engine::FiniteTimeAction* first, va_list rest);

private:
    template <class T>
    static void append(std::vector<engine::FiniteTimeAction*>& list, T action) {
        if constexpr (!std::is_null_pointer_v<T>) {
            if (action) list.push_back(action);
        }
    }
};
