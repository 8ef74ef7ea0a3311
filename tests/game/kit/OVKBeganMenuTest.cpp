/*
 * Checks at which phase of a touch a menu fires its item, and what it remembers of the touch
 * afterwards. OVKBeganMenu and OVKMoveMenu fire as the finger goes down, OVKButton as it lifts on
 * the button. The items count their calls in `fired`, and the tests send down, move and up at
 * points worked out from the layout. TrackedMenuTest then takes the item or the menu away in the
 * middle of a touch and expects the menu to go back to Waiting.
 */
#include "kit/OVKBeganMenu.h"

#include "engine/nodes/MenuItem.h"
#include "game/GameTestFixture.h"
#include "kit/OVKButton.h"
#include "kit/OVKMoveMenu.h"
#include "kit/OVKScrollingMenu.h"

namespace {

using gametest::GameTest;

/// Two 100 x 100 items side by side, centred at (334, 512) and (434, 512).
class TouchDownMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene = runEmptyScene();
        for (int i = 0; i < 2; ++i) {
            // `i` is captured by value, so each item counts in its own slot.
            items[i] = engine::MenuItem::create([this, i](engine::Ref*) { ++fired[i]; });
            items[i]->setContentSize({100, 100});
        }
    }
    // The menu lays its items out around the screen centre at x = 384. With no padding two items
    // span 284 to 484, while a single one is centred on 384 itself.
    void place(engine::Menu* menu) {
        menu->alignItemsHorizontallyWithPadding(0);
        scene->addChild(menu);
    }

    engine::Scene* scene = nullptr;
    engine::MenuItem* items[2] = {};
    int fired[2] = {0, 0};
};

TEST_F(TouchDownMenuTest, FiresOnTouchDownEvenIfTheFingerSlidesOff) {
    // The item list ends with a null pointer.
    OVKBeganMenu* menu = OVKBeganMenu::create(items[0], items[1], nullptr);
    place(menu);
    down(334, 512);
    // Checked before the finger lifts, so only the touch-down can have fired it. The same count
    // after the lift shows that it does not fire twice.
    EXPECT_EQ(fired[0], 1);
    move(334, 900);
    up(334, 900);
    EXPECT_EQ(fired[0], 1);
    EXPECT_FALSE(items[0]->isSelected());
    EXPECT_EQ(menu->fetchState(), OVKBeganMenu::State::Waiting);
}

// The highlight follows the finger from item to item, but the action belongs to the touch-down:
// the second item is lit and never called.
TEST_F(TouchDownMenuTest, SlidingOntoASecondItemOnlyHighlightsIt) {
    OVKMoveMenu* menu = OVKMoveMenu::create(items[0], items[1], nullptr);
    place(menu);
    down(334, 512);
    move(434, 512);
    EXPECT_FALSE(items[0]->isSelected());
    EXPECT_TRUE(items[1]->isSelected());
    up(434, 512);
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 0);
    EXPECT_FALSE(items[1]->isSelected());
}

/// A layer taking all touches at once, counting the ones that reach it.
class CountingLayer : public engine::Layer {
public:
    static CountingLayer* create() {
        auto* layer = new CountingLayer();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Adds the number of touches in the set and not the number of calls.
    void touchesBegan(const engine::TouchSet& touches) override { began += int(touches.size()); }
    int began = 0;
};

// The layer lies under the menu at the same point. If the menu swallowed the touch, the item would
// still fire but `began` would stay 0.
TEST_F(TouchDownMenuTest, DoesNotSwallowTheTouch) {
    CountingLayer* below = CountingLayer::create();
    scene->addChild(below);
    place(OVKBeganMenu::create(items[0], nullptr));
    down(384, 512);
    up(384, 512);
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(below->began, 1);
}

TEST_F(TouchDownMenuTest, IgnoresTouchesWhileHiddenOrDisabled) {
    OVKBeganMenu* menu = OVKBeganMenu::btnAdd(scene, 384, 512, items[0], nullptr);
    menu->applyEnabled(false);
    down(384, 512);
    up(384, 512);
    // Enabled again before the scene is hidden, so the second touch is refused for the hiding
    // alone. It is the scene that is hidden and not the menu, so a menu has to heed its parents as
    // well.
    menu->applyEnabled(true);
    scene->setVisible(false);
    down(384, 512);
    up(384, 512);
    EXPECT_EQ(fired[0], 0);
}

struct LiftCase {
    float upX, upY;
    bool fires;
};

TEST_F(TouchDownMenuTest, ButtonsFireWhenTheFingerLiftsOnThem) {
    constexpr LiftCase kLifts[] = {
        {384, 512, true},   // lifted on the button
        {384, 900, false},  // slid off before lifting
    };
    // btnAdd puts the button into the scene at the given point by itself, so place() is not
    // needed.
    OVKButton* button = OVKButton::btnAdd(items[0], scene, 384, 512, "ignored", 7);
    ASSERT_EQ(button->getParent(), scene);
    EXPECT_EQ(button->getPosition(), engine::Vec2(384, 512));
    for (const LiftCase& c : kLifts) {
        // Both cases use one button, so the count starts again for each.
        fired[0] = 0;
        down(384, 512);
        EXPECT_EQ(fired[0], 0);  // not on touch-down
        move(c.upX, c.upY);
        up(c.upX, c.upY);
        EXPECT_EQ(fired[0], c.fires ? 1 : 0) << c.upY;
    }
}

/// The menus that follow a touch themselves forget the item under the finger when it goes,
/// and the touch when the menu leaves the scene.
class TrackedMenuTest : public TouchDownMenuTest {
protected:
    // A new item for each use, with a callback that does nothing, because these tests look only at
    // selection and state.
    static engine::MenuItem* square() {
        engine::MenuItem* item = engine::MenuItem::create([](engine::Ref*) {});
        item->setContentSize({100, 100});
        return item;
    }

    // Runs one menu type through both losses: first its selected item is removed under the finger,
    // then the whole menu leaves the scene. M needs fetchSelectedItem, fetchState and a State with
    // Waiting.
    template <class M>
    void expectSelectionForgotten(const char* kind) {
        SCOPED_TRACE(kind);
        engine::MenuItem* first = square();
        // Holds the menu past removeFromParent, so that it can still be asked for its state.
        engine::RefPtr<M> menu(M::create(first, nullptr));
        scene->addChild(menu.get());  // its origin, and the item, at the screen centre
        down(384, 512);
        ASSERT_EQ(menu->fetchSelectedItem(), first);
        menu->removeChild(first);
        EXPECT_EQ(menu->fetchSelectedItem(), nullptr);
        // The lift comes after the item has gone, and has to end the touch all the same.
        up(384, 512);
        EXPECT_EQ(menu->fetchState(), M::State::Waiting);

        // A fresh item, held here so that its highlight can be read whatever the menu does with
        // it.
        engine::RefPtr<engine::MenuItem> second(square());
        menu->addChild(second.get());
        down(384, 512);
        ASSERT_TRUE(second->isSelected());
        menu->removeFromParent();
        EXPECT_FALSE(second->isSelected());
        EXPECT_EQ(menu->fetchSelectedItem(), nullptr);
        EXPECT_EQ(menu->fetchState(), M::State::Waiting);
        // Ends the touch with the menu already gone, so the next menu type starts with no finger
        // down.
        up(384, 512);
    }
};

// Both runs share one scene. The first menu has left it by then, so it cannot take the second
// one's touches at the same point.
TEST_F(TrackedMenuTest, RemovedItemOrMenuMidTouchIsForgotten) {
    expectSelectionForgotten<OVKBeganMenu>("touch-down menu");
    expectSelectionForgotten<OVKScrollingMenu>("tap-versus-swipe menu");
}

}  // namespace
