/*
 * Tests the folding settings overlay in an otherwise empty scene: where its buttons lie, which
 * sound picture shows, and when the two folded buttons accept touches. The fixture's open() puts
 * the overlay into a running scene and lets one frame pass, so each test starts from a laid-out
 * overlay. The timing tests then call the toggle directly, because the buttons lie too far out to
 * tap, and step the clock to either side of the moment at which touches switch.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/screens/ScreenTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "screens/SettingButtons.h"

namespace {

// The overlay the examination scenes hold: three buttons far outside the screen, and a toggle.
class PhaseOverlay : public screentest::ScreenTest {
protected:
    SettingButtons* open() {
        engine::Scene* scene = runEmptyScene();
        overlay = SettingButtons::create();
        scene->addChild(overlay, 500, 700);
        frames(1);
        return overlay;
    }
    SettingButtons* overlay = nullptr;
};

TEST_F(PhaseOverlay, ThreeButtonsWaitFarOutsideTheScreen) {
    ASSERT_NE(open(), nullptr);
    const struct {
        OVKButton* menu;
        OVKButtonImage* item;
        int z;
        float scale;
        bool touches;
    } buttons[] = {
        {overlay->settingsMenu(), overlay->settingsItem(), 50, 1, true},
        {overlay->menuMenu(), overlay->menuItem(), 47, 0, false},
        {overlay->soundMenu(), overlay->soundItem(), 48, 0, false},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(b.menu, nullptr);
        EXPECT_EQ(b.menu->getZOrder(), b.z);
        EXPECT_FLOAT_EQ(b.menu->getPositionX(), 100000000);
        EXPECT_FLOAT_EQ(b.menu->getPositionY(), 100000000);
        EXPECT_FLOAT_EQ(b.item->getScale(), b.scale);
        EXPECT_EQ(b.menu->isTouchEnabled(), b.touches);
        // The overlay itself stands at (500, 700), so the menu's own position is not enough; the
        // item is measured in world space to include every parent.
        const engine::Vec2 onScreen = b.item->convertToWorldSpace({0, 0});
        EXPECT_GT(onScreen.x, 768);  // never where the player can see or touch it
    }
    EXPECT_FALSE(overlay->isTouchEnabled());
    EXPECT_EQ(overlay->isOpen(), 0);
    EXPECT_EQ(overlay->settingsItem()->imageName(), "settingbtn_setting.png");
}

TEST_F(PhaseOverlay, SoundButtonShowsTheSoundSwitchFromTheNextFrame) {
    // The switch is set before open(), whose single frame is what brings the matching picture onto
    // the button.
    status_sound = 0;
    open();
    EXPECT_EQ(overlay->soundItem()->getNormalImage()->imageName(), "settingbtn_sound-off.png");
    EXPECT_EQ(overlay->soundItem()->getSelectedImage()->imageName(), "settingbtn_sound-off.png");
}

TEST_F(PhaseOverlay, TheToggleOpensAndClosesWithTheButtonSound) {
    open();
    overlay->fun_SettingAction();
    EXPECT_EQ(events.effectsOf("main_more, shop button.ogg"), 1u);
    EXPECT_EQ(overlay->isOpen(), 1);
    // Touches switch on about 1 s after opening: still off at 0.9 s, on at 1.1 s.
    seconds(0.9);
    EXPECT_FALSE(overlay->soundMenu()->isTouchEnabled());
    seconds(0.2);
    EXPECT_TRUE(overlay->soundMenu()->isTouchEnabled());
    EXPECT_TRUE(overlay->menuMenu()->isTouchEnabled());
    EXPECT_FLOAT_EQ(overlay->soundItem()->getScale(), 1);  // folded out
    EXPECT_FLOAT_EQ(overlay->settingsItem()->getRotation(), 0);

    overlay->fun_SettingAction();
    EXPECT_EQ(events.effectsOf("main_more, shop button.ogg"), 2u);
    EXPECT_EQ(overlay->isOpen(), 0);
    // Closing turns the touches off within two frames, well before the buttons have finished
    // shrinking.
    frames(2);
    EXPECT_FALSE(overlay->soundMenu()->isTouchEnabled());
    EXPECT_FALSE(overlay->menuMenu()->isTouchEnabled());
    seconds(0.9);
    EXPECT_FLOAT_EQ(overlay->soundItem()->getScale(), 0);  // folded in
    EXPECT_FLOAT_EQ(overlay->menuItem()->getScale(), 0);
    EXPECT_FLOAT_EQ(overlay->settingsItem()->getScale(), 1);
}

TEST_F(PhaseOverlay, ClosingBeforeThePendingSwitchKeepsTheTouchesOff) {
    open();
    overlay->fun_SettingAction();
    seconds(0.5);
    overlay->fun_SettingAction();
    // This reaches 1.5 s after opening, past the 1 s mark at which the first toggle would have
    // enabled touches.
    seconds(1.0);
    EXPECT_FALSE(overlay->soundMenu()->isTouchEnabled());
    EXPECT_FALSE(overlay->menuMenu()->isTouchEnabled());
}

}  // namespace
