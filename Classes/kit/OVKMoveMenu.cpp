/*
 * Both factories go through createMenu, one with an empty list.
 */
#include "kit/OVKMoveMenu.h"

OVKMoveMenu* OVKMoveMenu::create() {
    return createMenu<OVKMoveMenu>({});
}

OVKMoveMenu* OVKMoveMenu::createWithArray(const OVKArray* array) {
    return createMenu<OVKMoveMenu>(itemList(array));
}
