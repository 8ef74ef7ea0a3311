/*
 * Turns an update into a call to user code, either a stored function object or a member function
 * invoked on a receiver; the progress value is ignored. The four classes differ in what they pass
 * along: nothing, the node, the node with a raw pointer, or an object. Where a class offers both
 * forms, the function object wins over the selector. With no callable set, the update does
 * nothing.
 */
#include "engine/actions/CallFunc.h"

#include "ActionSupport.h"

namespace engine {

// The calls run through local copies of the target: the callback may drop the last other
// reference to this action's objects, and nothing of `this` is used once it has returned.

CallFunc::CallFunc(Ref* target, SEL_CallFunc selector, std::function<void()> function)
    : selectorTarget_(target), selector_(selector), function_(std::move(function)) {}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    // The null function leaves function_ empty, which is what sends update to the selector branch.
    return detail::autoreleased(new CallFunc(target, selector, nullptr));
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return detail::autoreleased(new CallFunc(nullptr, nullptr, std::move(function)));
}

void CallFunc::update(float /*t*/) {
    if (function_) {
        function_();
    } else if (selectorTarget_ && selector_) {
        RefPtr<Ref> target = selectorTarget_;
        (target.get()->*selector_)();
    }
}

CallFuncN::CallFuncN(Ref* target, SEL_CallFuncN selector, std::function<void(Node*)> function)
    : selectorTarget_(target), selector_(selector), function_(std::move(function)) {}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    return detail::autoreleased(new CallFuncN(target, selector, nullptr));
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return detail::autoreleased(new CallFuncN(nullptr, nullptr, std::move(function)));
}

void CallFuncN::update(float /*t*/) {
    if (function_) {
        // The node is passed on without a null check, so the callback has to cope with null when
        // no target is set.
        function_(target_);
    } else if (selectorTarget_ && selector_) {
        RefPtr<Ref> target = selectorTarget_;
        (target.get()->*selector_)(target_);
    }
}

// Just the pointer is copied, so what it points to must stay alive until update has made the call.
CallFuncND::CallFuncND(Ref* target, SEL_CallFuncND selector, void* data)
    : selectorTarget_(target), selector_(selector), data_(data) {}

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    return detail::autoreleased(new CallFuncND(target, selector, data));
}

void CallFuncND::update(float /*t*/) {
    if (!selectorTarget_ || !selector_) return;
    RefPtr<Ref> target = selectorTarget_;
    (target.get()->*selector_)(target_, data_);
}

CallFuncO::CallFuncO(Ref* target, SEL_CallFuncO selector, Ref* object)
    : selectorTarget_(target), selector_(selector), object_(object) {}

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
    return detail::autoreleased(new CallFuncO(target, selector, object));
}

void CallFuncO::update(float /*t*/) {
    if (!selectorTarget_ || !selector_) return;
    RefPtr<Ref> target = selectorTarget_;
    // The guard above covers the receiver and the selector alone, so a null object is allowed and
    // reaches the callback as null.
    RefPtr<Ref> object = object_;
    (target.get()->*selector_)(object.get());
}

}  // namespace engine
