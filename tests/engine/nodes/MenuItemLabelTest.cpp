/*
 * Checks a menu item that wraps a text label: how it takes over the label's size and text, how it
 * looks when pressed or disabled, and when its callback runs. The first two tests call the item
 * directly; the last puts it in a menu in the fixture's scene and taps it through the director's
 * dispatcher.
 */
#include "engine/EngineTestFixture.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemLabel.h"

namespace {

using engine::Label;
using engine::MenuItemLabel;
using enginetest::EngineTest;

using MenuItemLabelTest = EngineTest;

TEST_F(MenuItemLabelTest, TakesTheLabelsSizeAndFollowsItsText) {
    Label* label = Label::create("Play", "Arial", 50);
    MenuItemLabel* item = MenuItemLabel::create(label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getLabel(), label);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_EQ(item->text(), "Play");
    const float width = item->getContentSize().width;
    item->setString("Play again");
    EXPECT_EQ(label->getString(), "Play again");
    EXPECT_GT(item->getContentSize().width, width);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
    EXPECT_EQ(MenuItemLabel::create(label), nullptr);  // already an item's
}

TEST_F(MenuItemLabelTest, PressedItGrowsAndDisabledItTurnsGrey) {
    Label* label = Label::create("Go", "Arial", 40);
    // Set before the item is made: enabling it again must bring back this red, not a default
    // colour.
    label->setColor({255, 0, 0});
    MenuItemLabel* item = MenuItemLabel::create(label);
    // With a scale of its own, the item shows that the pressed zoom multiplies that scale and that
    // release returns to 2, not 1.
    item->setScale(2);
    item->selected();
    EXPECT_FLOAT_EQ(item->getScaleX(), 2 * MenuItemLabel::kPressedZoom);
    item->selected();  // a second highlight does not grow it further
    EXPECT_FLOAT_EQ(item->getScaleY(), 2 * MenuItemLabel::kPressedZoom);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScaleX(), 2);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 0, 0}));
}

TEST_F(MenuItemLabelTest, FiresFromAMenuWhenTappedOnItsText) {
    int presses = 0;
    MenuItemLabel* item =
        MenuItemLabel::create(Label::create("Home", "Arial", 40), [&](engine::Ref*) { ++presses; });
    scene->addChild(engine::Menu::create(item, nullptr));
    engine::TouchDispatcher& touches = engine::Director::instance().touchDispatcher();
    // The screen centre, where a new menu puts an item left at its origin.
    touches.dispatch(engine::TouchPhase::Began, 1, 384, 512);
    touches.dispatch(engine::TouchPhase::Ended, 1, 384, 512);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(item->getScaleX(), 1);
}

}  // namespace
