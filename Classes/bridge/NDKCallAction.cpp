/*
 * Packs a handler and its data into an autoreleased action, so that the call happens when the
 * action is stepped on its target.
 */
#include "bridge/NDKCallAction.h"

#include "engine/core/Node.h"

NDKCallAction* NDKCallAction::create(engine::SEL_CallFuncND selector,
                                     std::unique_ptr<NDKValue> data) {
    auto* action = new NDKCallAction(selector, std::move(data));
    action->autorelease();
    return action;
}

NDKCallAction::NDKCallAction(engine::SEL_CallFuncND selector, std::unique_ptr<NDKValue> data)
    : selector_(selector), data_(std::move(data)) {}

// The handler only borrows the data, which is destroyed with the action.
void NDKCallAction::update(float /*t*/) {
    engine::Node* target = getTarget();
    if (target && selector_) (target->*selector_)(target, data_.get());
}
