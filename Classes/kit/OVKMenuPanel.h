#pragma once

#include "kit/OVKButton.h"

/// The standard menu rule (fires when the finger lifts on the item), registered at priority
/// 0 without swallowing, behind the ordinary menus.
class OVKMenuPanel : public OVKButton {
public:
    static OVKMenuPanel* create();
    /// From the items (nulls skipped).
    template <class... Items>
    static OVKMenuPanel* create(engine::MenuItem* first, Items... rest) {
        return createMenu<OVKMenuPanel>(itemList(first, rest...));
    }
    static OVKMenuPanel* createWithArray(const OVKArray* array);
    /// A menu of the items at (x, y), added to the parent.
    template <class... Items>
    static OVKMenuPanel* btnAdd(engine::Node* parent, float x, float y, Items... items) {
        OVKMenuPanel* menu = createMenu<OVKMenuPanel>(itemList(items...));
        if (!menu) return nullptr;
        menu->setPosition(x, y);
        if (parent) parent->addChild(menu);
        return menu;
    }

protected:
    friend class OVKButton;
    OVKMenuPanel() = default;
    bool initMenu(const std::vector<engine::MenuItem*>& items) override;
};
