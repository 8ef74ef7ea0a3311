#include "engine/nodes/MenuItem.h"

namespace engine {

MenuItem::MenuItem() = default;

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItem();
    item->initItem(target, selector);
    item->autorelease();
    return item;
}

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::initItem(Ref* target, SEL_MenuHandler selector) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTarget(target, selector);
}

void MenuItem::activate() {
    if (!enabled_) return;
    // The handler may remove this item (or replace the whole scene) before it returns.
    RefPtr<MenuItem> keepAlive(this);
    if (callback_) {
        // A copy: the handler may replace the callback while it runs.
        Callback callback = callback_;
        callback(this);
    } else if (target_ && selector_) {
        (target_->*selector_)(this);
    }
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    target_ = target;
    selector_ = selector;
    callback_ = nullptr;
}

void MenuItem::setCallback(Callback callback) {
    callback_ = std::move(callback);
    target_ = nullptr;
    selector_ = nullptr;
}

}  // namespace engine
