#pragma once

#include "kit/OVKButton.h"
#include "kit/OVKTrackedMenu.h"

/// The menu of a paged scroller: a tap presses the item under it, a swipe does not, so the
/// scroller behind can turn the page. Keeps the engine menu's registration (priority -128,
/// swallowing).
class OVKScrollingMenu : public OVKTrackedMenu<OVKNodeView<engine::Menu>> {
public:
    /// How far (points, horizontally) a finger may travel in the direction of its last move
    /// and still press.
    static constexpr float kSwipeThreshold = 15;

    static OVKScrollingMenu* create();
    /// From the items (nulls skipped).
    template <class... Items>
    static OVKScrollingMenu* create(engine::MenuItem* first, Items... rest) {
        auto* menu = new OVKScrollingMenu();
        return finish(menu, menu->initWithArray(itemsOf(first, rest...)));
    }
    static OVKScrollingMenu* createWithArray(const OVKArray* array);

    /// Whether a touch that started at x = start, last moved at x = lastMoved and ended at
    /// x = end presses the item it selected.
    static bool pressesOnRelease(float start, float lastMoved, float end);

    engine::Vec2 fetchStartPoint() const { return startPoint_; }
    engine::Vec2 fetchEndPoint() const { return endPoint_; }
    float fetchLastMovedX() const { return lastMovedX_; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

protected:
    OVKScrollingMenu() = default;

private:
    template <class... Items>
    static std::vector<engine::MenuItem*> itemsOf(Items... items) {
        std::vector<engine::MenuItem*> list;
        (append(list, items), ...);
        return list;
    }
    template <class T>
    static void append(std::vector<engine::MenuItem*>& list, T item) {
        if constexpr (!std::is_null_pointer_v<T>) {
            if (item) list.push_back(item);
        }
    }
    static OVKScrollingMenu* finish(OVKScrollingMenu* menu, bool ok);

    engine::Vec2 startPoint_;
    engine::Vec2 endPoint_;
    float startX_ = 0;
    float endX_ = 0;
    float lastMovedX_ = 0;  // kept from touch to touch on purpose
};
