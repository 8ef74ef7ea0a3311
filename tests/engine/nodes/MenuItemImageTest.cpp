/*
 * Checks that a menu item built from up to three images shows the one its state calls for, and
 * that touches, opacity and colour reach it through its menu. The fixture writes the button
 * pictures as temporary assets, items are created from their file names, and shown() reads which
 * images are visible. Touches go through the director's dispatcher to a Menu in the scene, which
 * selects the item and runs its callback.
 */
#include <string>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/core/Trace.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TestAssets.h"
#include "engine/render/DrawList.h"

namespace {

using engine::MenuItemImage;
using engine::Node;
using enginetest::EngineTest;

class MenuItemImageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.png("btn.png", 120, 60);
        assets.png("btn_on.png", 120, 60);
        assets.png("btn_off.png", 120, 60);
        // Differs in size from the buttons, so that swapping it in shows as a new content size.
        assets.png("wide.png", 200, 40);
    }
    enginetest::TempAssets assets;
};

/// Which image shows: "normal", "selected" or "disabled".
std::string shown(const engine::MenuItemSprite* item) {
    // The names are joined, so two images visible at once would read "normalselected" and match no
    // expected value. Images an item lacks are null and skipped.
    std::string out;
    if (item->getNormalImage() && item->getNormalImage()->isVisible()) out += "normal";
    if (item->getSelectedImage() && item->getSelectedImage()->isVisible()) out += "selected";
    if (item->getDisabledImage() && item->getDisabledImage()->isVisible()) out += "disabled";
    return out;
}

struct LookCase {
    bool withSelected, withDisabled, enabled, pressed;
    const char* shows;
};

TEST_F(MenuItemImageTest, ShowsTheImageItsStateCallsFor) {
    const LookCase cases[] = {
        {true, true, true, false, "normal"},    {true, true, true, true, "selected"},
        {true, true, false, false, "disabled"}, {true, true, false, true, "disabled"},
        {true, false, false, false, "normal"},  // no disabled image: the normal one
        {false, false, true, true, "normal"},   // no selected image: the normal one
    };
    for (const LookCase& c : cases) {
        MenuItemImage* item = MenuItemImage::create("btn.png", c.withSelected ? "btn_on.png" : "",
                                                    c.withDisabled ? "btn_off.png" : "");
        ASSERT_NE(item, nullptr);
        item->setEnabled(c.enabled);
        // A disabled item is pressed too in one case, and must go on showing its disabled image.
        if (c.pressed) item->selected();
        EXPECT_EQ(shown(item), c.shows)
            << c.withSelected << c.withDisabled << c.enabled << c.pressed;
        // Undoes both changes, so that each case also checks the way back to the normal image.
        item->unselected();
        item->setEnabled(true);
        EXPECT_EQ(shown(item), "normal");
    }
}

TEST_F(MenuItemImageTest, TheContentIsTheNormalImagesAndTheDumpNamesIt) {
    MenuItemImage* item = MenuItemImage::create("btn.png", "btn_on.png");
    EXPECT_EQ(item->getContentSize(), (engine::Size{120, 60}));
    EXPECT_EQ(item->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(item->imageName(), "btn.png");
    item->setNormalImage(engine::Sprite::create("wide.png"));
    EXPECT_EQ(item->getContentSize(), (engine::Size{200, 40}));
    EXPECT_EQ(item->imageName(), "wide.png");
    // The new normal image and the selected one.
    EXPECT_EQ(item->getChildrenCount(), 2u);  // the old normal image is gone
    // The name still reads "wide.png" after a null image is passed.
    item->setNormalImage(nullptr);
    EXPECT_EQ(item->imageName(), "wide.png");
}

class MissingRecorder : public engine::TraceSink {
public:
    void onMissing(std::string_view file) override { missing.emplace_back(file); }
    std::vector<std::string> missing;
};

TEST_F(MenuItemImageTest, AMissingNormalImageYieldsNoItem) {
    MissingRecorder recorder;
    engine::setTraceSink(&recorder);
    EXPECT_EQ(MenuItemImage::create("nothing.png", "btn_on.png"), nullptr);
    // Only the normal image is required: without the selected one the item is still made, and both
    // absent files are reported in the order they were asked for.
    MenuItemImage* item = MenuItemImage::create("btn.png", "nothing_on.png");
    // The sink goes back before the ASSERT, which could leave the function while the local
    // recorder was still set.
    engine::setTraceSink(nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(recorder.missing, (std::vector<std::string>{"nothing.png", "nothing_on.png"}));
}

TEST_F(MenuItemImageTest, PressingInAMenuShowsTheSelectedImageUntilLifted) {
    int presses = 0;
    MenuItemImage* item =
        MenuItemImage::create("btn.png", "btn_on.png", "", [&](engine::Ref*) { ++presses; });
    // The nullptr marks the end of the item list.
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(200, 300);
    scene->addChild(menu);
    engine::TouchDispatcher& touches = engine::Director::instance().touchDispatcher();
    // The item is centred on the menu's position and is 120 × 60, hence 200 ± 60 and 300 ± 30.
    touches.dispatch(engine::TouchPhase::Began, 1, 250, 320);  // inside 140..260 × 270..330
    EXPECT_EQ(shown(item), "selected");
    // Touching down only changes the look; the callback runs when the finger lifts.
    EXPECT_EQ(presses, 0);
    touches.dispatch(engine::TouchPhase::Ended, 1, 250, 320);
    EXPECT_EQ(shown(item), "normal");
    EXPECT_EQ(presses, 1);
    // x 265 lies past the right edge at 260, so this tap must not count as a press.
    touches.dispatch(engine::TouchPhase::Began, 1, 265, 320);  // just right of it
    touches.dispatch(engine::TouchPhase::Ended, 1, 265, 320);
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuItemImageTest, MenuOpacityAndColourReachTheImages) {
    MenuItemImage* item = MenuItemImage::create("btn.png", "btn_on.png");
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setOpacity(128);
    menu->setColor({255, 0, 0});
    // Set on both menu and item to show that the opacities multiply; if only one of them counted,
    // alpha would be 128.
    item->setOpacity(128);
    scene->addChild(menu);
    engine::Director::instance().buildDrawList();
    const engine::DrawList& list = engine::Director::instance().drawList();
    // The selected image is a child too, but it is hidden and so adds no quad.
    ASSERT_EQ(list.quadCount(), 1u);  // only the normal image draws
    // 128 × 128 / 255 = 64, red only, premultiplied.
    EXPECT_EQ(list.quads()[0].bl.color, (engine::Color4B{64, 0, 0, 64}));
    EXPECT_EQ(list.commands()[0].texture->name(), "btn.png");
}

}  // namespace
