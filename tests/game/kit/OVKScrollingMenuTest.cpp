#include "kit/OVKScrollingMenu.h"

#include "engine/nodes/MenuItem.h"
#include "game/GameTestFixture.h"

namespace {

using gametest::GameTest;

struct SwipeCase {
    float start, lastMove, end;
    bool presses;
};
constexpr SwipeCase kSwipes[] = {
    {100, 100, 100, true},   // a tap
    {100, 80, 84, false},    // moved left 16 and ended there: a page turn
    {100, 80, 86, true},     // moved left, ended 14 left of its start
    {100, 80, 100, true},    // moved left, came back to the start
    {100, 120, 114, true},   // moved right 14
    {100, 120, 115, false},  // moved right 15: a page turn
    {100, 120, 90, true},    // moved right, ended left of its start
    {100, 60, 140, true},    // moved left, ended right of its start
};

TEST(OVKScrollingMenuRule, PressesOnlyWhenTheFingerStayedWithinFifteenPoints) {
    for (const SwipeCase& c : kSwipes)
        EXPECT_EQ(OVKScrollingMenu::pressesOnRelease(c.start, c.lastMove, c.end), c.presses)
            << "start " << c.start << " last move " << c.lastMove << " end " << c.end;
}

class OVKScrollingMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Scene* scene = runEmptyScene();
        // A wide item at the menu's origin (the screen centre, 384 x 512).
        item = engine::MenuItem::create([this](engine::Ref*) { ++presses; });
        item->setContentSize({400, 100});
        menu = OVKScrollingMenu::create(item, nullptr);
        scene->addChild(menu);
    }

    engine::MenuItem* item = nullptr;
    OVKScrollingMenu* menu = nullptr;
    int presses = 0;
};

TEST_F(OVKScrollingMenuTest, TouchesOnTheItemFollowTheRule) {
    for (const SwipeCase& c : kSwipes) {
        presses = 0;
        down(c.start + 300, 512);
        move(c.lastMove + 300, 512);
        EXPECT_TRUE(item->isSelected());
        up(c.end + 300, 512);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(presses, c.presses ? 1 : 0) << "start " << c.start << " end " << c.end;
        EXPECT_EQ(menu->fetchState(), OVKScrollingMenu::State::Waiting);
    }
}

TEST_F(OVKScrollingMenuTest, LastMovedXCarriesOverFromTheTouchBefore) {
    // No move yet: the last moved x is 0, left of the start, so ending 20 left swipes.
    down(400, 512);
    up(380, 512);
    EXPECT_EQ(presses, 0);

    // A touch that last moved at x = 560 ...
    down(500, 512);
    move(560, 512);
    up(500, 512);
    ASSERT_EQ(presses, 1);
    // ... makes the next unmoved touch count as having moved right: ending 20 left presses.
    down(400, 512);
    up(380, 512);
    EXPECT_EQ(presses, 2);
    EXPECT_FLOAT_EQ(menu->fetchLastMovedX(), 560);
}

TEST_F(OVKScrollingMenuTest, StartIsRecordedEvenForTouchesItDoesNotClaim) {
    down(20, 20);  // off the item: not claimed
    EXPECT_EQ(menu->fetchState(), OVKScrollingMenu::State::Waiting);
    EXPECT_EQ(menu->fetchStartPoint(), engine::Vec2(20, 20));
    EXPECT_EQ(presses, 0);
}

TEST_F(OVKScrollingMenuTest, CancelAndSlidingOffPressNothing) {
    down(384, 512);
    touch(engine::TouchPhase::Cancelled, 384, 512);
    EXPECT_FALSE(item->isSelected());
    down(384, 512);
    move(384, 900);  // off the item: nothing selected any more
    up(384, 512);
    EXPECT_EQ(presses, 0);
}

}  // namespace
