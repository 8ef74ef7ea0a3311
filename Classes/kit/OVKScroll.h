#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Layer.h"

class OVKArray;
class OVKScrollingMenu;

namespace engine {
class MenuItem;
}

/// How the scroller's strip runs.
enum class SlideDirection { Vertical = 0, Horizontal = 1 };

/// A paged strip of image menu items. Drags inside the strip's band move it, a quick flick
/// throws it on, and a strip dragged past either end snaps to the first or last page when the
/// finger lifts. The items sit in an OVKScrollingMenu, so a swipe does not press them. Each
/// item carries a hidden lock icon. Watches single touches at priority -150 without
/// swallowing, ahead of the menus, while it is in the running scene.
class OVKScroll : public engine::Layer {
public:
    /// Items beyond this many are left out.
    static constexpr size_t kCapacity = 200;
    static constexpr int kTouchPriority = -150;

    /// A scroller of the array's menu items, `spacing` apart, its strip at `position`.
    static OVKScroll* create(const OVKArray* items, float spacing, engine::Vec2 position,
                             SlideDirection direction);

    /// Switches the menu's touches off (true) or on, and remembers it.
    void touchOff(bool off);
    /// Switches scrolling off (true) or on.
    void offScrolling(bool off);
    /// Hides or shows the strip.
    void applyHidden(bool hidden);
    size_t fetchCount() const { return count_; }
    /// Shows the lock icons of items first..last (1-based, both included); logs and shows
    /// nothing unless both lie in 1..count.
    void addLock(int first, int last);
    /// Hides the lock of one item (0-based).
    void removeLock(int index);
    /// Hides every lock.
    void removeLocks();

    /// The strip to its first page, its last page, or back to the start (unhurried moves,
    /// no easing).
    void moveToPreviousPage();
    void moveToNextPage();
    void resetPosition();

    /// The menu holding the items (a child of the scroller).
    OVKScrollingMenu* fetchMenu() const { return menu_; }
    /// The lock icon of an item (a child of the item), or null.
    engine::MenuItem* fetchLock(size_t index) const;
    /// Half the strip's length: where the menu sits on the first page.
    float fetchHalfLength() const { return halfLength_; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

protected:
    OVKScroll() = default;

private:
    bool setUp(const OVKArray* items, float spacing, engine::Vec2 position,
               SlideDirection direction);
    /// The touch in the scroller's space, where the strip and its band are.
    engine::Vec2 touchPoint(const engine::Touch* touch) const;
    bool horizontal() const { return direction_ == SlideDirection::Horizontal; }
    /// Whether the touch lies across the strip within `halfWidth` of its middle.
    bool inBand(engine::Vec2 point, float halfWidth) const;
    void moveMenuTo(engine::Vec2 target, float duration);
    /// Clears what the last touch left: its delta and band flag.
    void forgetTouch();

    OVKScrollingMenu* menu_ = nullptr;                  // child
    std::array<engine::MenuItem*, kCapacity> locks_{};  // children of the items; may be null
    size_t count_ = 0;
    SlideDirection direction_ = SlideDirection::Horizontal;
    engine::Vec2 position_;
    float itemWidth_ = 0, itemHeight_ = 0;
    float halfLength_ = 0;
    engine::Vec2 startPoint_;
    engine::Vec2 delta_;
    bool bandTouched_ = false;
    bool touchesOff_ = false;
    bool scrollingOff_ = false;
};
