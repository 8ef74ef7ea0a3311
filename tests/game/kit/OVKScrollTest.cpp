#include "kit/OVKScroll.h"

#include "engine/nodes/MenuItem.h"
#include "game/GameTestFixture.h"
#include "kit/OVKArray.h"
#include "kit/OVKScrollingMenu.h"

namespace {

using engine::Vec2;
using gametest::GameTest;

constexpr int kItems = 10;
constexpr float kSpacing = 20;

/// Ten 100 x 100 items, 20 apart: each counts as 110 wide, so the half-length is
/// (20 × 10 + 10 × 110) / 2 = 650 and the last page has the menu at 768 − 650 = 118.
class OVKScrollTest : public GameTest {
protected:
    OVKScroll* make(SlideDirection direction, Vec2 position) {
        engine::Scene* scene = runEmptyScene();
        OVKArray* items = OVKArray::create();
        for (int i = 0; i < kItems; ++i) {
            engine::MenuItem* item = engine::MenuItem::create([this](engine::Ref*) { ++presses; });
            item->setContentSize({100, 100});
            items->setObject(item);
        }
        OVKScroll* scroll = OVKScroll::create(items, kSpacing, position, direction);
        scene->addChild(scroll);
        return scroll;
    }
    /// Down at `from`, one move per step of `step`, up (or `ending`) at the last point.
    static void drag(Vec2 from, Vec2 step, int steps,
                     engine::TouchPhase ending = engine::TouchPhase::Ended) {
        down(from.x, from.y);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at += step;
            move(at.x, at.y);
        }
        touch(ending, at.x, at.y);
    }
    static Vec2 menuAt(OVKScroll* scroll) { return scroll->fetchMenu()->getPosition(); }

    int presses = 0;
};

TEST_F(OVKScrollTest, HorizontalStripStartsAtTheLeftEdge) {
    OVKScroll* scroll = make(SlideDirection::Horizontal, {0, 300});
    EXPECT_EQ(scroll->fetchCount(), size_t(kItems));
    EXPECT_FLOAT_EQ(scroll->fetchHalfLength(), 650);
    EXPECT_EQ(menuAt(scroll), Vec2(650, 300));
}

struct PageCase {
    const char* what;
    Vec2 from, step;
    int steps;
    Vec2 settles;  // where the menu is once the moves are done
};

TEST_F(OVKScrollTest, DragsTurnPagesAndFlingsThrowTheStrip) {
    const PageCase kCases[] = {
        {"dragged past the last page", {700, 300}, {-100, 0}, 6, {118, 300}},
        {"dragged past the first page", {100, 300}, {50, 0}, 2, {650, 300}},
        {"a quick flick left", {400, 300}, {-15, 0}, 2, {650 - 30 - 45, 300}},
        {"a slow drag", {400, 300}, {-5, 0}, 4, {630, 300}},
        {"outside the band", {400, 600}, {-100, 0}, 6, {650, 300}},
    };
    // A touch the system takes lets go of the strip as a lifted finger does.
    for (const engine::TouchPhase ending :
         {engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
        for (const PageCase& c : kCases) {
            SCOPED_TRACE(ending == engine::TouchPhase::Ended ? "released" : "cancelled");
            OVKScroll* scroll = make(SlideDirection::Horizontal, {0, 300});
            drag(c.from, c.step, c.steps, ending);
            seconds(0.25);
            EXPECT_NEAR(menuAt(scroll).x, c.settles.x, 0.01) << c.what;
            EXPECT_NEAR(menuAt(scroll).y, c.settles.y, 0.01) << c.what;
            engine::Director::instance().reset();
        }
    }
}

TEST_F(OVKScrollTest, InASqueezedSceneTheStripDragsWhereItShows) {
    // At 92 % from the top edge, design y shows at 1024 - 0.92 * (1024 - y): the band
    // 250..350 of a strip at y = 300 shows from 311.9 to 403.9.
    struct BandCase {
        float screenY;
        bool drags;
    };
    constexpr BandCase kBand[] = {
        {390, true},   // on the strip as shown, above where it would be unsqueezed
        {270, false},  // below the strip as shown, though inside its unsqueezed band
    };
    for (const BandCase& c : kBand) {
        OVKScroll* scroll = make(SlideDirection::Horizontal, {0, 300});
        engine::Director::instance().runningScene()->setScaleY(0.92f);
        drag({400, c.screenY}, {-5, 0}, 4);
        seconds(0.25);
        EXPECT_NEAR(menuAt(scroll).x, c.drags ? 630 : 650, 0.01) << c.screenY;
        engine::Director::instance().reset();
    }
}

TEST_F(OVKScrollTest, VerticalStripStartsAtTheTopAndPagesUp) {
    OVKScroll* scroll = make(SlideDirection::Vertical, {384, 0});
    // Across the strip the items count as tall as they are: (20 × 10 + 10 × 100) / 2 = 600.
    EXPECT_FLOAT_EQ(scroll->fetchHalfLength(), 600);
    EXPECT_EQ(menuAt(scroll), Vec2(384, 1024 - 600));
    drag({384, 200}, {0, 100}, 3);  // menu y 724 > 600: on to the next page
    seconds(0.15);
    EXPECT_EQ(menuAt(scroll), Vec2(384, 600));
}

TEST_F(OVKScrollTest, VerticalStripPagesAndFlingsAlongY) {
    // Menu y runs from H - L = 424 (first page) to L = 600 (last page); the band is
    // x = 384 ± 55 while dragging.
    const PageCase kCases[] = {
        {"dragged down past the first page", {384, 500}, {0, -50}, 2, {384, 424}},
        {"a quick flick up", {384, 500}, {0, 15}, 2, {384, 424 + 30 + 45}},
        {"outside the band", {500, 500}, {0, 100}, 1, {384, 424}},
    };
    for (const PageCase& c : kCases) {
        OVKScroll* scroll = make(SlideDirection::Vertical, {384, 0});
        drag(c.from, c.step, c.steps);
        seconds(0.25);
        EXPECT_NEAR(menuAt(scroll).x, c.settles.x, 0.01) << c.what;
        EXPECT_NEAR(menuAt(scroll).y, c.settles.y, 0.01) << c.what;
        engine::Director::instance().reset();
    }
}

TEST_F(OVKScrollTest, ATouchBegunOutsideTheBandNeverDragsTheStrip) {
    // However the touch before it finished, in the band.
    struct FirstTouch {
        const char* what;
        engine::TouchPhase finish;
        bool scrollingOff;
    };
    constexpr FirstTouch kFirst[] = {
        {"ended", engine::TouchPhase::Ended, false},
        {"cancelled", engine::TouchPhase::Cancelled, false},
        {"ended while scrolling was off", engine::TouchPhase::Ended, true},
    };
    for (const FirstTouch& c : kFirst) {
        OVKScroll* scroll = make(SlideDirection::Horizontal, {0, 300});
        scroll->offScrolling(c.scrollingOff);
        down(400, 300);
        touch(c.finish, 400, 300);
        scroll->offScrolling(false);
        down(400, 600);
        move(395, 300);  // into the band
        up(395, 300);
        seconds(0.25);
        EXPECT_EQ(menuAt(scroll), Vec2(650, 300)) << c.what;
        engine::Director::instance().reset();
    }
}

TEST_F(OVKScrollTest, NothingScrollsWhileScrollingIsOff) {
    OVKScroll* scroll = make(SlideDirection::Horizontal, {0, 300});
    scroll->offScrolling(true);
    drag({700, 300}, {-100, 0}, 6);
    seconds(0.25);
    EXPECT_EQ(menuAt(scroll), Vec2(650, 300));
}

TEST_F(OVKScrollTest, ASwipeOverAnItemDoesNotPressIt) {
    make(SlideDirection::Horizontal, {0, 300});
    // The first item is centred at x = 650 - 590 + 50 = 110.
    drag({110, 300}, {-8, 0}, 3);
    EXPECT_EQ(presses, 0);
    down(110, 300);
    up(110, 300);
    EXPECT_EQ(presses, 1);
}

TEST_F(OVKScrollTest, LocksShowOnlyForAValidRange) {
    OVKScroll* scroll = make(SlideDirection::Horizontal, {0, 300});
    for (size_t i = 0; i < size_t(kItems); ++i) {
        ASSERT_NE(scroll->fetchLock(i), nullptr) << "needs Icon-Small.png from the asset pack";
        EXPECT_FALSE(scroll->fetchLock(i)->isVisible());
        EXPECT_EQ(scroll->fetchLock(i)->getParent(), scroll->fetchMenu()->getChildren()[i]);
    }
    struct Range {
        int first, last;
    };
    for (Range bad : {Range{0, 2}, Range{1, 11}, Range{5, 0}, Range{11, 11}, Range{-3, 2}}) {
        rec.logs.clear();
        scroll->addLock(bad.first, bad.last);
        EXPECT_TRUE(rec.logged("Invalid Number - Please enter valid range")) << bad.first;
        for (size_t i = 0; i < size_t(kItems); ++i) EXPECT_FALSE(scroll->fetchLock(i)->isVisible());
    }
    scroll->addLock(2, 4);  // items 2..4, 1-based
    for (size_t i = 0; i < size_t(kItems); ++i)
        EXPECT_EQ(scroll->fetchLock(i)->isVisible(), i >= 1 && i <= 3) << i;
    scroll->removeLock(2);  // 0-based
    EXPECT_FALSE(scroll->fetchLock(2)->isVisible());
    EXPECT_TRUE(scroll->fetchLock(3)->isVisible());
    scroll->removeLocks();
    for (size_t i = 0; i < size_t(kItems); ++i) EXPECT_FALSE(scroll->fetchLock(i)->isVisible());
}

}  // namespace
