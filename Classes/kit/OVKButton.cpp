/*
 * Builds menus from one item or an array: itemList collects the usable items, then createMenu
 * allocates the menu, runs the virtual initMenu and autoreleases it.
 */
#include "kit/OVKButton.h"

#include "kit/OVKArray.h"

bool OVKButton::initMenu(const std::vector<engine::MenuItem*>& items) {
    return initWithArray(items);
}

std::vector<engine::MenuItem*> OVKButton::itemList(const OVKArray* array) {
    std::vector<engine::MenuItem*> list;
    if (!array) return list;
    // Entries of another type fail the cast and are dropped silently, so the menu can hold fewer
    // items than the array.
    for (size_t i = 0; i < array->fetchObjectCount(); ++i)
        if (auto* item = dynamic_cast<engine::MenuItem*>(array->fetchObject(i)))
            list.push_back(item);
    return list;
}

OVKButton* OVKButton::create() {
    return createMenu<OVKButton>({});
}

OVKButton* OVKButton::btnAdd(engine::MenuItem* item, engine::Node* parent) {
    OVKButton* menu = createMenu<OVKButton>(itemList(item));
    // With a null parent the menu is returned unattached, holding only its autoreleased reference.
    if (menu && parent) parent->addChild(menu, 0);
    return menu;
}

OVKButton* OVKButton::btnAdd(engine::Node* parent, engine::MenuItem* item) {
    return btnAdd(item, parent);
}

OVKButton* OVKButton::btnAddWithArray(const OVKArray* array) {
    return createMenu<OVKButton>(itemList(array));
}
