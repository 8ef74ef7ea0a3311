/*
 * Drags a menu of items as one strip and settles it when the finger lifts. Set-up builds the menu,
 * hangs hidden lock icons on the items and works out halfLength_, from which the end positions and
 * the limits in touchEnded are derived. touchBegan notes whether the touch lies in the band,
 * touchMoved shifts the menu and leaves the latest step in delta_, and touchEnded snaps or flings
 * the strip, then clears both. The moves run as actions on the menu, so the scroller itself stays
 * put.
 */
#include "kit/OVKScroll.h"

#include <vector>

#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/nodes/MenuItemImage.h"
#include "kit/OVKArray.h"
#include "kit/OVKScrollingMenu.h"

namespace {
constexpr float kPageMove = 0.1f;
constexpr float kResetMove = 0.001f;
constexpr float kFlingMove = 0.2f;
constexpr float kFlingFactor = 3;
constexpr float kFlingThreshold = 10;
constexpr int kLockZ = 10;
}  // namespace

OVKScroll* OVKScroll::create(const OVKArray* items, float spacing, engine::Vec2 position,
                             SlideDirection direction) {
    auto* scroll = new OVKScroll();
    if (!scroll->setUp(items, spacing, position, direction)) {
        // Gives up the reference from new, which destroys the half-built scroller.
        scroll->release();
        return nullptr;
    }
    scroll->autorelease();
    return scroll;
}

bool OVKScroll::setUp(const OVKArray* items, float spacing, engine::Vec2 position,
                      SlideDirection direction) {
    if (!engine::Layer::init()) return false;
    direction_ = direction;
    position_ = position;
    const engine::Size win = engine::Director::instance().visibleSize();
    // Scale against a 768 by 1024 layout: a window 1536 wide gives w = 2, so an item 90 wide
    // counts as 2 * (90 + 10) = 200.
    const float w = win.width / 768.0f, h = win.height / 1024.0f;

    menu_ = OVKScrollingMenu::createWithArray(items);
    if (!menu_) return false;
    // A copy of the list, so removing surplus items below does not disturb the loop. They go
    // before the alignment and take no room in the strip.
    std::vector<engine::Node*> children = menu_->getChildren();
    if (children.size() > kCapacity) {
        engine::log("OVKScroll: %zu items, room for %zu", children.size(), kCapacity);
        for (size_t i = kCapacity; i < children.size(); ++i) menu_->removeChild(children[i]);
        children.resize(kCapacity);
    }
    count_ = children.size();
    for (size_t i = 0; i < count_; ++i) {
        const engine::Size content = children[i]->getContentSize();
        // Overwritten on each pass: the last item's size stands for all of them in the strip
        // length and the touch band, so the items need a common size.
        itemWidth_ = w * (content.width + 10);
        itemHeight_ = h * content.height;
        engine::MenuItemImage* lock = engine::MenuItemImage::create("Icon-Small.png", "");
        if (lock) {
            lock->setVisible(false);
            lock->setPosition(content.width / 2, content.height / 2);
            children[i]->addChild(lock, kLockZ);
        }
        // Stored even when null, so that lock and item indexes stay equal; users of locks_ must
        // check for null.
        locks_[i] = lock;
    }
    addChild(menu_);

    const float count = float(count_);
    if (horizontal()) {
        // Ten items of itemWidth_ 110 with spacing 20 give (200 + 1100) / 2 = 650. In a window 768
        // wide the menu then sits at x = 650 on the first page and at 768 - 650 = 118 on the last.
        halfLength_ = (spacing * count + count * itemWidth_) / 2;
        menu_->alignItemsHorizontallyWithPadding(spacing);
        menu_->setPosition(halfLength_, position_.y);
    } else {
        halfLength_ = (spacing * count + count * itemHeight_) / 2;
        menu_->alignItemsVerticallyWithPadding(spacing);
        menu_->setPosition(position_.x, win.height - halfLength_);
    }

    setTouchMode(TouchMode::OneByOne);
    // The menu needs the same touch to press its items, so the scroller must let it through.
    setSwallowsTouches(false);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

engine::MenuItem* OVKScroll::fetchLock(size_t index) const {
    return index < count_ ? locks_[index] : nullptr;
}

// The flag stops drags in touchMoved, while the menu call stops item presses.
void OVKScroll::touchOff(bool off) {
    touchesOff_ = off;
    menu_->setTouchEnabled(!off);
}

void OVKScroll::offScrolling(bool off) {
    scrollingOff_ = off;
}

void OVKScroll::applyHidden(bool hidden) {
    menu_->setVisible(!hidden);
}

void OVKScroll::addLock(int first, int last) {
    const int count = int(count_);
    if (first < 1 || first > count || last < 1 || last > count) {
        engine::log("Invalid Number - Please enter valid range");
        return;
    }
    // Turns 1-based numbers into indexes: addLock(2, 3) shows locks_[1] and locks_[2]. If first is
    // greater than last, the loop does not run and nothing is shown.
    for (int i = first - 1; i < last; ++i)
        if (locks_[size_t(i)]) locks_[size_t(i)]->setVisible(true);
}

// Takes the index itself, unlike addLock: removeLock(1) hides what addLock(2, 2) showed. An index
// out of range is ignored.
void OVKScroll::removeLock(int index) {
    if (index < 0 || size_t(index) >= count_) return;
    if (locks_[size_t(index)]) locks_[size_t(index)]->setVisible(false);
}

void OVKScroll::removeLocks() {
    for (size_t i = 0; i < count_; ++i)
        if (locks_[i]) locks_[i]->setVisible(false);
}

void OVKScroll::moveMenuTo(engine::Vec2 target, float duration) {
    // One move at a time: a page snap replaces a fling still under way.
    menu_->stopAllActions();
    menu_->runAction(engine::MoveTo::create(duration, target));
}

void OVKScroll::moveToPreviousPage() {
    const float height = engine::Director::instance().visibleSize().height;
    moveMenuTo(horizontal() ? engine::Vec2(halfLength_, position_.y)
                            : engine::Vec2(position_.x, height - halfLength_),
               kPageMove);
}

void OVKScroll::moveToNextPage() {
    const float width = engine::Director::instance().visibleSize().width;
    moveMenuTo(horizontal() ? engine::Vec2(width - halfLength_, position_.y)
                            : engine::Vec2(position_.x, halfLength_),
               kPageMove);
}

// Same target as moveToPreviousPage, but reached in kResetMove seconds, which looks like a jump.
void OVKScroll::resetPosition() {
    const float height = engine::Director::instance().visibleSize().height;
    moveMenuTo(horizontal() ? engine::Vec2(halfLength_, position_.y)
                            : engine::Vec2(position_.x, height - halfLength_),
               kResetMove);
}

// Tests only the axis across the strip, so it can be grabbed anywhere along its length. Points
// exactly on the edge are outside.
bool OVKScroll::inBand(engine::Vec2 point, float halfWidth) const {
    if (horizontal()) return position_.y - halfWidth < point.y && point.y < position_.y + halfWidth;
    return position_.x - halfWidth < point.x && point.x < position_.x + halfWidth;
}

engine::Vec2 OVKScroll::touchPoint(const engine::Touch* touch) const {
    // In the strip's own space, so a scene squeezed for the banner drags where it shows.
    return convertToNodeSpace(touch->getLocation());
}

bool OVKScroll::touchBegan(engine::Touch* touch) {
    startPoint_ = touchPoint(touch);
    const float half = horizontal() ? itemHeight_ / 2 : itemWidth_ / 2;
    if (inBand(startPoint_, half)) bandTouched_ = true;
    // The touch is claimed even outside the band; bandTouched_ decides whether it may drag.
    return true;
}

void OVKScroll::touchMoved(engine::Touch* touch) {
    if (touchesOff_ || !bandTouched_ || scrollingOff_) return;
    const engine::Vec2 current = touchPoint(touch);
    // Holds only the step since startPoint_, which moves along with the finger, so at release it
    // reflects the last movement and not the whole drag.
    delta_ = startPoint_ - current;
    const float half = horizontal() ? itemHeight_ / 2 : itemWidth_ / 2;
    // Outside the band the strip waits and startPoint_ stays behind, so it catches up in one step
    // when the finger returns.
    if (!inBand(current, half)) return;
    engine::Vec2 at = menu_->getPosition();
    if (horizontal()) {
        at.x += current.x - startPoint_.x;
    } else {
        at.y += current.y - startPoint_.y;
    }
    menu_->setPosition(at);
    startPoint_ = current;
}

void OVKScroll::forgetTouch() {
    // A flag left over would let a later touch begun outside the band drag the strip.
    delta_ = {};
    bandTouched_ = false;
}

void OVKScroll::touchCancelled(engine::Touch* touch) {
    // A strip left between pages must settle as after a release.
    touchEnded(touch);
}

void OVKScroll::touchEnded(engine::Touch* touch) {
    if (scrollingOff_) {
        forgetTouch();
        return;
    }
    const engine::Size win = engine::Director::instance().visibleSize();
    const engine::Vec2 at = menu_->getPosition();
    const engine::Vec2 end = touchPoint(touch);
    if (horizontal()) {
        // With halfLength_ 650 and width 768, x above 650 snaps to the first page and x below 118
        // to the last; a fling is considered only between them.
        if (at.x > halfLength_) {
            moveToPreviousPage();
        } else if (at.x < win.width - halfLength_) {
            moveToNextPage();
        } else if (inBand(end, itemHeight_) &&
                   (delta_.x > kFlingThreshold || delta_.x < -kFlingThreshold)) {
            menu_->stopAllActions();
            // The minus sign throws the strip the way the finger went: moving from 300 to 280
            // leaves delta_.x = 20, so a strip at 630 heads for 630 - 3 * 20 = 570.
            menu_->runAction(engine::EaseBackOut::create(
                engine::MoveTo::create(kFlingMove, {at.x - kFlingFactor * delta_.x, at.y})));
        }
    } else {
        // Vertically the ends are reversed: the first page is the low y, height minus halfLength_,
        // and the last page is the high one.
        if (at.y > halfLength_) {
            moveToNextPage();
        } else if (at.y < win.height - halfLength_) {
            moveToPreviousPage();
        } else if (inBand(end, itemWidth_) &&
                   (delta_.y > kFlingThreshold || delta_.y < -kFlingThreshold)) {
            menu_->stopAllActions();
            menu_->runAction(engine::EaseBackOut::create(
                engine::MoveTo::create(kFlingMove, {at.x, at.y - kFlingFactor * delta_.y})));
        }
    }
    forgetTouch();
}
