#pragma once

#include <cstdarg>
#include <vector>

namespace engine {
class FiniteTimeAction;
}
class OVKArray;

/// Action lists for the sequence and spawn creators.
class OVKActionList {
public:
    /// The finite actions held by the array, in order.
    static std::vector<engine::FiniteTimeAction*> fromArray(const OVKArray* array);
    /// `first` and the actions of a null-terminated argument list.
    static std::vector<engine::FiniteTimeAction*> fromVaList(engine::FiniteTimeAction* first,
                                                             va_list rest);
};
