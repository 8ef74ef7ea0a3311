#include "kit/OVKBeganMenu.h"

#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"

OVKBeganMenu* OVKBeganMenu::create() {
    return createMenu<OVKBeganMenu>({});
}

OVKBeganMenu* OVKBeganMenu::createWithArray(const OVKArray* array) {
    return createMenu<OVKBeganMenu>(itemList(array));
}

bool OVKBeganMenu::initMenu(const std::vector<engine::MenuItem*>& items) {
    if (!OVKButton::initMenu(items)) return false;
    setSwallowsTouches(false);
    setTouchPriority(0);
    return true;
}

bool OVKBeganMenu::touchBegan(engine::Touch* touch) {
    if (touchState_ != State::Waiting || !isEnabled() || !isShownOnScreen()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    touchState_ = State::Tracking;
    selectedItem_ = item;
    item->selected();
    // The action may remove the menu or change the scene; both stay alive until it returns.
    engine::RefPtr<OVKBeganMenu> keepMenu(this);
    engine::RefPtr<engine::MenuItem> keepItem(item);
    item->activate();
    return true;
}

void OVKBeganMenu::touchMoved(engine::Touch* touch) {
    if (touchState_ != State::Tracking) engine::log("OVKBeganMenu: invalid state on touch moved");
    engine::MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void OVKBeganMenu::endTracking(const char* phase) {
    if (touchState_ != State::Tracking) engine::log("OVKBeganMenu: invalid state on %s", phase);
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    touchState_ = State::Waiting;
}

void OVKBeganMenu::touchEnded(engine::Touch*) {
    endTracking("touch ended");
}

void OVKBeganMenu::touchCancelled(engine::Touch*) {
    endTracking("touch cancelled");
}

void OVKBeganMenu::removeChild(engine::Node* child, bool cleanup) {
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    OVKButton::removeChild(child, cleanup);
}

void OVKBeganMenu::removeAllChildren(bool cleanup) {
    selectedItem_ = nullptr;
    OVKButton::removeAllChildren(cleanup);
}

void OVKBeganMenu::onExit() {
    // Leaving the scene drops the registration: a tracked touch will not end here.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    touchState_ = State::Waiting;
    OVKButton::onExit();
}
