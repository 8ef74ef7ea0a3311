#pragma once

#include "kit/OVKBeganMenu.h"

/// The touch-down menu again (fires on touch-down, priority 0, not swallowing), with the item
/// first in its `btnAdd`.
class OVKMoveMenu : public OVKBeganMenu {
public:
    static OVKMoveMenu* create();
    /// From the items (nulls skipped).
    template <class... Items>
    static OVKMoveMenu* create(engine::MenuItem* first, Items... rest) {
        return createMenu<OVKMoveMenu>(itemList(first, rest...));
    }
    static OVKMoveMenu* createWithArray(const OVKArray* array);
    /// A menu of the items at (x, y), added to the parent.
    template <class... Items>
    static OVKMoveMenu* btnAdd(engine::MenuItem* item, engine::Node* parent, float x, float y,
                               Items... rest) {
        return place(createMenu<OVKMoveMenu>(itemList(item, rest...)), parent, x, y);
    }

protected:
    friend class OVKButton;
    OVKMoveMenu() = default;
};
