#pragma once

#include "engine/core/Node.h"
#include "engine/nodes/MenuItem.h"

/// What the kit's menus with a touch rule of their own share: whether a touch is followed
/// and the item under it. The item is forgotten when it is removed or the menu leaves the
/// scene, so a later touch phase never reaches a destroyed item.
template <class Base>
class OVKTrackedMenu : public Base {
public:
    enum class State { Waiting = 0, Tracking = 1 };

    State fetchState() const { return touchState_; }
    /// The item under the touch, or null.
    engine::MenuItem* fetchSelectedItem() const { return selectedItem_; }

    void removeChild(engine::Node* child, bool cleanup = true) override {
        if (child && child == selectedItem_) selectedItem_ = nullptr;
        Base::removeChild(child, cleanup);
    }
    void removeAllChildren(bool cleanup = true) override {
        selectedItem_ = nullptr;
        Base::removeAllChildren(cleanup);
    }
    void onExit() override {
        // Leaving the scene drops the registration: a tracked touch will not end here.
        unselect();
        Base::onExit();
    }

protected:
    OVKTrackedMenu() = default;

    /// The touch is followed from now on, over the item, which shows its selected image.
    void startTracking(engine::MenuItem* item) {
        touchState_ = State::Tracking;
        selectedItem_ = item;
        item->selected();
    }
    /// The selection follows the finger onto the item under it (or off every item).
    void followFinger(engine::MenuItem* item) {
        if (item == selectedItem_) return;
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = item;
        if (selectedItem_) selectedItem_->selected();
    }
    /// The selected item (if any) shows its normal image; no touch is followed any more.
    void unselect() {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        touchState_ = State::Waiting;
    }

    State touchState_ = State::Waiting;
    engine::MenuItem* selectedItem_ = nullptr;  // a child, or null
};
