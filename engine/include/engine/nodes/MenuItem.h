#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Selectors.h"

namespace engine {

/// Something a Menu can press: an enabled flag, a selected (pressed) state and an action that
/// runs with the item as sender. The target of a selector action is not retained: it is the
/// screen that owns the menu and outlives it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    /// An item with no picture that calls target->selector (either may be null: no action).
    static MenuItem* create(Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    /// An item with no picture that calls the function.
    static MenuItem* create(Callback callback);

    const char* typeName() const override { return "MenuItem"; }

    /// Runs the action with this item as sender, if the item is enabled. The action may remove
    /// the item or its menu: the item stays alive until the call returns.
    virtual void activate();
    /// Shows the pressed look (the menu calls this when a touch lands on the item).
    virtual void selected();
    /// Back to the normal look.
    virtual void unselected();
    /// A disabled item is skipped by the menu's hit test and does not activate.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    /// Replaces the action by target->selector (drops a function set earlier).
    void setTarget(Ref* target, SEL_MenuHandler selector);
    /// Replaces the action by a function (drops a selector set earlier).
    void setCallback(Callback callback);

    /// The item's content rectangle through its transform, in the parent's (menu's) space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem();
    /// Cascades opacity and colour and anchors at the centre, as every item does.
    void initItem(Ref* target, SEL_MenuHandler selector);

private:
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
