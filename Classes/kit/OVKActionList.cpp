/*
 * Flattens an array or a C variadic list into a vector of finite-time actions, keeping their order
 * and storing plain pointers that are not retained here.
 */
#include "kit/OVKActionList.h"

#include "engine/actions/Action.h"
#include "kit/OVKArray.h"

std::vector<engine::FiniteTimeAction*> OVKActionList::fromArray(const OVKArray* array) {
    std::vector<engine::FiniteTimeAction*> list;
    for (size_t i = 0; array && i < array->fetchObjectCount(); ++i)
        if (auto* action = dynamic_cast<engine::FiniteTimeAction*>(array->fetchObject(i)))
            list.push_back(action);
    return list;
}

std::vector<engine::FiniteTimeAction*> OVKActionList::fromVaList(engine::FiniteTimeAction* first,
                                                                 va_list rest) {
    std::vector<engine::FiniteTimeAction*> list;
    va_list args;
    // Walking a copy leaves the caller's va_list where it was.
    va_copy(args, rest);
    // The first null ends the walk, so a null `first` gives an empty list without reading any
    // argument.
    for (engine::FiniteTimeAction* action = first; action;
         action = va_arg(args, engine::FiniteTimeAction*))
        list.push_back(action);
    va_end(args);
    return list;
}
