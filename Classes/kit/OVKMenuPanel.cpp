/*
 * Both factories go through createMenu, and initMenu adds this menu's touch settings to the base
 * set-up.
 */
#include "kit/OVKMenuPanel.h"

OVKMenuPanel* OVKMenuPanel::create() {
    return createMenu<OVKMenuPanel>({});
}

OVKMenuPanel* OVKMenuPanel::createWithArray(const OVKArray* array) {
    return createMenu<OVKMenuPanel>(itemList(array));
}

bool OVKMenuPanel::initMenu(const std::vector<engine::MenuItem*>& items) {
    if (!OVKButton::initMenu(items)) return false;
    // Set after the base set-up, so these values win over any it chose.
    setSwallowsTouches(false);
    setTouchPriority(0);
    return true;
}
