/*
 * Tells taps from horizontal swipes by comparing where a touch began, last moved and ended.
 * touchBegan records the start and selects an item, touchMoved keeps the latest x, and touchEnded
 * lets pressesOnRelease decide whether the item is activated.
 */
#include "kit/OVKScrollingMenu.h"

#include "engine/input/Touch.h"
#include "kit/OVKArray.h"

OVKScrollingMenu* OVKScrollingMenu::finish(OVKScrollingMenu* menu, bool ok) {
    if (!ok) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

OVKScrollingMenu* OVKScrollingMenu::create() {
    auto* menu = new OVKScrollingMenu();
    return finish(menu, menu->initWithArray({}));
}

OVKScrollingMenu* OVKScrollingMenu::createWithArray(const OVKArray* array) {
    std::vector<engine::MenuItem*> items;
    // A null array gives an empty menu, and entries that are not menu items are skipped.
    for (size_t i = 0; array && i < array->fetchObjectCount(); ++i)
        if (auto* item = dynamic_cast<engine::MenuItem*>(array->fetchObject(i)))
            items.push_back(item);
    auto* menu = new OVKScrollingMenu();
    return finish(menu, menu->initWithArray(items));
}

bool OVKScrollingMenu::pressesOnRelease(float start, float lastMoved, float end) {
    // From 100, last moved at 110: ending at 112 presses (12 < 15), ending at 115 does not. A
    // still tap presses whatever the last move was.
    if (lastMoved > start) return end - start < kSwipeThreshold;
    if (lastMoved < start) return end == start || start - end < kSwipeThreshold;
    return true;
}

bool OVKScrollingMenu::touchBegan(engine::Touch* touch) {
    // Recorded whatever happens next: the press rule measures from here.
    startPoint_ = touch->getLocation();
    startX_ = startPoint_.x;
    if (touchState_ != State::Waiting || !isEnabled() || !isShownOnScreen()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    startTracking(item);
    return true;
}

void OVKScrollingMenu::touchMoved(engine::Touch* touch) {
    lastMovedX_ = touch->getLocation().x;
    followFinger(itemForTouch(touch));
}

void OVKScrollingMenu::touchEnded(engine::Touch* touch) {
    endPoint_ = touch->getLocation();
    endX_ = endPoint_.x;
    touchState_ = State::Waiting;
    if (!selectedItem_) return;
    // Activating may drop the last outside reference to the menu or item, so both are held until
    // the call returns. State and selection are already reset by then.
    engine::RefPtr<OVKScrollingMenu> keepMenu(this);
    engine::RefPtr<engine::MenuItem> item(std::exchange(selectedItem_, nullptr));
    item->unselected();
    if (pressesOnRelease(startX_, lastMovedX_, endX_)) item->activate();
}

void OVKScrollingMenu::touchCancelled(engine::Touch*) {
    unselect();
}
