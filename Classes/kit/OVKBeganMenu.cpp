/*
 * Runs an item's action on touch-down and uses the rest of the touch only for highlighting.
 * touchBegan claims a touch only in the Waiting state, touchMoved hands the item under the finger
 * to followFinger, and both touchEnded and touchCancelled go through endTracking, which unselects
 * without activating anything.
 */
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
    // Set after the base set-up, so these values replace the standard menu's swallowing and
    // priority.
    setSwallowsTouches(false);
    setTouchPriority(0);
    return true;
}

bool OVKBeganMenu::touchBegan(engine::Touch* touch) {
    if (touchState_ != State::Waiting || !isEnabled() || !isShownOnScreen()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    startTracking(item);
    // The action may remove the menu or change the scene; both stay alive until it returns.
    engine::RefPtr<OVKBeganMenu> keepMenu(this);
    engine::RefPtr<engine::MenuItem> keepItem(item);
    item->activate();
    return true;
}

void OVKBeganMenu::touchMoved(engine::Touch* touch) {
    // A wrong state is only logged; the highlight is still updated.
    if (touchState_ != State::Tracking) engine::log("OVKBeganMenu: invalid state on touch moved");
    followFinger(itemForTouch(touch));
}

void OVKBeganMenu::endTracking(const char* phase) {
    if (touchState_ != State::Tracking) engine::log("OVKBeganMenu: invalid state on %s", phase);
    unselect();
}

void OVKBeganMenu::touchEnded(engine::Touch*) {
    endTracking("touch ended");
}

void OVKBeganMenu::touchCancelled(engine::Touch*) {
    endTracking("touch cancelled");
}
