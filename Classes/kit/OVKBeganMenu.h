#pragma once

#include "kit/OVKButton.h"
#include "kit/OVKTrackedMenu.h"

/// A menu that fires on touch-down: the item under the finger runs its action at once, even
/// if the finger then slides off; sliding onto another item only highlights it. Registered at
/// priority 0 without swallowing, so what lies below still sees the touch.
class OVKBeganMenu : public OVKTrackedMenu<OVKButton> {
public:
    static OVKBeganMenu* create();
    /// From the items (nulls skipped).
    template <class... Items>
    static OVKBeganMenu* create(engine::MenuItem* first, Items... rest) {
        return createMenu<OVKBeganMenu>(itemList(first, rest...));
    }
    static OVKBeganMenu* createWithArray(const OVKArray* array);
    /// A menu of the items at (x, y), added to the parent.
    template <class... Items>
    static OVKBeganMenu* btnAdd(engine::Node* parent, float x, float y, Items... items) {
        return place(createMenu<OVKBeganMenu>(itemList(items...)), parent, x, y);
    }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

protected:
    friend class OVKButton;
    OVKBeganMenu() = default;
    bool initMenu(const std::vector<engine::MenuItem*>& items) override;
    template <class M>
    static M* place(M* menu, engine::Node* parent, float x, float y) {
        if (!menu) return nullptr;
        menu->setPosition(x, y);
        if (parent) parent->addChild(menu);
        return menu;
    }

private:
    void endTracking(const char* phase);
};
