#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"

namespace engine {

/// Calls a function once, at its step. The selector's target is retained until the action
/// dies, so a callback that removes its own object (or the node) still runs on a live one.
/// @warning The callback may stop this action, run others or remove the node; nothing of the
/// node is touched after it returns.
class CallFunc : public ActionInstant {
public:
    /// Calls `(target->*selector)()`; nothing when either is null.
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    /// Calls `function`.
    static CallFunc* create(std::function<void()> function);
    /// The selector's target (retained), if any.
    Ref* getTargetCallback() const { return selectorTarget_.get(); }
    /// Makes the call.
    void update(float t) override;

protected:
    CallFunc(Ref* target, SEL_CallFunc selector, std::function<void()> function);

private:
    RefPtr<Ref> selectorTarget_;
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> function_;
};

/// Calls a function with the node the action runs on. Retains the selector's target.
class CallFuncN : public ActionInstant {
public:
    /// Calls `(target->*selector)(node)`; nothing when either is null.
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    /// Calls `function(node)`.
    static CallFuncN* create(std::function<void(Node*)> function);
    /// The selector's target (retained), if any.
    Ref* getTargetCallback() const { return selectorTarget_.get(); }
    /// Makes the call.
    void update(float t) override;

protected:
    CallFuncN(Ref* target, SEL_CallFuncN selector, std::function<void(Node*)> function);

private:
    RefPtr<Ref> selectorTarget_;
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> function_;
};

/// Calls a member function with the node and a caller's pointer (not owned; it must outlive
/// the action). Retains the selector's target.
class CallFuncND : public ActionInstant {
public:
    /// Calls `(target->*selector)(node, data)`; nothing when target or selector is null.
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
    /// The selector's target (retained), if any.
    Ref* getTargetCallback() const { return selectorTarget_.get(); }
    /// Makes the call.
    void update(float t) override;

protected:
    CallFuncND(Ref* target, SEL_CallFuncND selector, void* data);

private:
    RefPtr<Ref> selectorTarget_;
    SEL_CallFuncND selector_;
    void* data_;
};

/// Calls a member function with an object, which stays retained until the action dies.
/// Retains the selector's target too.
class CallFuncO : public ActionInstant {
public:
    /// Calls `(target->*selector)(object)`; nothing when target or selector is null.
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    /// The object handed to the call (retained).
    Ref* getObject() const { return object_.get(); }
    /// Replaces the object (retained; the old one is released).
    void setObject(Ref* object) { object_ = object; }
    /// The selector's target (retained), if any.
    Ref* getTargetCallback() const { return selectorTarget_.get(); }
    /// Makes the call.
    void update(float t) override;

protected:
    CallFuncO(Ref* target, SEL_CallFuncO selector, Ref* object);

private:
    RefPtr<Ref> selectorTarget_;
    SEL_CallFuncO selector_;
    RefPtr<Ref> object_;
};

}  // namespace engine
