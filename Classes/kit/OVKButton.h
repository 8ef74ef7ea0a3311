#pragma once

#include <type_traits>
#include <vector>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "kit/OVKNodeView.h"

class OVKArray;

/// The menu every button sits in: the engine's standard menu (priority -128, swallowing,
/// the action runs when the finger lifts on the item) with the kit's operations.
class OVKButton : public OVKNodeView<engine::Menu> {
public:
    /// A menu holding just the item, at (x, y), added to the parent at z 0. The further
    /// arguments are ignored.
    template <class... Ignored>
    static OVKButton* btnAdd(engine::MenuItem* item, engine::Node* parent, float x, float y,
                             Ignored&&...) {
        OVKButton* menu = btnAdd(item, parent);
        if (menu) menu->setPosition(x, y);
        return menu;
    }
    /// The same without positioning: the menu's origin stays at the visible centre.
    static OVKButton* btnAdd(engine::MenuItem* item, engine::Node* parent);
    static OVKButton* btnAdd(engine::Node* parent, engine::MenuItem* item);
    /// A menu of the array's items, not added anywhere.
    static OVKButton* btnAddWithArray(const OVKArray* array);
    /// An empty menu.
    static OVKButton* create();

    /// A disabled menu claims no touches.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    /// Registers or unregisters the menu with the touch dispatcher.
    void applyTouchEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool fetchTouchEnable() const { return isTouchEnabled(); }

protected:
    OVKButton() = default;

    /// Sets the menu up with the items (nulls skipped); derived menus change the touch rule.
    virtual bool initMenu(const std::vector<engine::MenuItem*>& items);

    /// New menu of class M (autoreleased), null when its set-up fails.
    template <class M>
    static M* createMenu(const std::vector<engine::MenuItem*>& items) {
        auto* menu = new M();
        if (!menu->initMenu(items)) {
            menu->release();
            return nullptr;
        }
        menu->autorelease();
        return menu;
    }

    /// The items of a list of arguments; nulls (a closing null too) are skipped.
    template <class... Items>
    static std::vector<engine::MenuItem*> itemList(Items... items) {
        std::vector<engine::MenuItem*> list;
        list.reserve(sizeof...(items));
        (appendItem(list, items), ...);
        return list;
    }
    /// The menu items held by the array.
    static std::vector<engine::MenuItem*> itemList(const OVKArray* array);

private:
    template <class T>
    static void appendItem(std::vector<engine::MenuItem*>& list, T item) {
        if constexpr (!std::is_null_pointer_v<T>) {
            if (item) list.push_back(item);
        }
    }
};
