/*
 * Turns two actions, an array or a null-terminated argument list into one engine spawn;
 * OVKActionList first gathers the latter two into the list that Spawn::create takes.
 */
#include "kit/OVKSpawn.h"

#include "kit/OVKActionList.h"

engine::Spawn* OVKSpawn::applyWithTwoActions(engine::FiniteTimeAction* first,
                                             engine::FiniteTimeAction* second) {
    return engine::Spawn::createWithTwoActions(first, second);
}

engine::Spawn* OVKSpawn::applyWithArray(const OVKArray* actions) {
    return engine::Spawn::create(OVKActionList::fromArray(actions));
}

engine::Spawn* OVKSpawn::applyWithVariableList(engine::FiniteTimeAction* first, va_list rest) {
    return engine::Spawn::create(OVKActionList::fromVaList(first, rest));
}
