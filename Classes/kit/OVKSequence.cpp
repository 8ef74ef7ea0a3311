/*
 * Turns each form of argument into an engine sequence, using OVKActionList for arrays and variable
 * lists.
 */
#include "kit/OVKSequence.h"

#include "kit/OVKActionList.h"

engine::Sequence* OVKSequence::applyWithTwoActions(engine::FiniteTimeAction* first,
                                                   engine::FiniteTimeAction* second) {
    // Both pointers go straight through, with no null skipping as in applySequence.
    return engine::Sequence::createWithTwoActions(first, second);
}

engine::Sequence* OVKSequence::applyWithArray(const OVKArray* actions) {
    return engine::Sequence::create(OVKActionList::fromArray(actions));
}

engine::Sequence* OVKSequence::applyWithVariableList(engine::FiniteTimeAction* first,
                                                     va_list rest) {
    // The caller starts `rest` and must still call va_end on it.
    return engine::Sequence::create(OVKActionList::fromVaList(first, rest));
}
