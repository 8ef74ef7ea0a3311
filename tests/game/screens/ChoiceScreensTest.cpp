/*
 * Tests the patient choice and the treatment selection together, since both show sliding pictures,
 * a particle burst and a back button. A table holds one row per picture with its expected path and
 * effect, and parameterized tests run over those rows; a second set runs once per screen for
 * locking and going back. Board hides the two screen classes behind common accessors, so one test
 * body serves both. Times given to at() count from the screen's start, while frames() steps on
 * from the present at 60 frames a second.
 */
#include <algorithm>
#include <functional>

#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/screens/ScreenTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "screens/Choose_Character.h"
#include "screens/LevelSelection.h"

namespace {

using screentest::ScreenTest;

constexpr float kTol = 0.01f;
const char* const kChoiceSound = "main_more, shop button.ogg";

// What one picture of either screen does, in design units.
struct Picture {
    ScreenId screen;
    size_t index;
    engine::Vec2 start;
    double delay;  // negative: never slides in
    // The slide ends at slideTo, and the hop after a choice ends at rest. They can differ: the
    // first treatment picture slides to x 115 but settles at 127. A picture that stays outside has
    // slideTo equal to start.
    engine::Vec2 slideTo, rest, burst;
    // Only the sign is compared: negative means the picture first hops to the left, positive to
    // the right.
    float outward;
    int character;   // Selected_Character after the choice; 0: unchanged
    ScreenId opens;  // where the screen goes 0.5 s later
};

// The patient numbers do not follow the picture order: pictures 1 to 4 choose patients 1, 4, 3 and
// 2. Treatment rows carry 0 because that screen must leave the patient alone.
constexpr Picture kPictures[] = {
    {ScreenId::Choose_Character,
     0,
     {-300, 686},
     0.1,
     {127, 686},
     {127, 686},
     {228, 626},
     -50,
     1,
     ScreenId::LevelSelection},
    {ScreenId::Choose_Character,
     1,
     {1000, 700},
     0.3,
     {664, 700},
     {664, 700},
     {542, 645},
     50,
     4,
     ScreenId::LevelSelection},
    {ScreenId::Choose_Character,
     2,
     {-300, 286},
     -1,
     {-300, 286},
     {93, 286},
     {195, 266},
     -50,
     3,
     ScreenId::LevelSelection},
    {ScreenId::Choose_Character,
     3,
     {1000, 286},
     -1,
     {1000, 286},
     {651, 286},
     {550, 245},
     50,
     2,
     ScreenId::LevelSelection},
    {ScreenId::LevelSelection,
     0,
     {-300, 706},
     0.1,
     {115, 686},
     {127, 686},
     {228, 626},
     -50,
     0,
     ScreenId::Phase1},
    {ScreenId::LevelSelection,
     1,
     {1000, 750},
     0.3,
     {664, 750},
     {664, 700},
     {561, 706},
     50,
     0,
     ScreenId::Phase3},
    {ScreenId::LevelSelection,
     2,
     {-300, 286},
     0.5,
     {93, 286},
     {93, 286},
     {195, 266},
     -50,
     0,
     ScreenId::Phase4},
    {ScreenId::LevelSelection,
     3,
     {1000, 266},
     0.7,
     {651, 266},
     {651, 286},
     {550, 245},
     50,
     0,
     ScreenId::Phase5},
    {ScreenId::LevelSelection,
     4,
     {1200, 463},
     0.9,
     {573, 463},
     {573, 463},
     {434, 448},
     50,
     0,
     ScreenId::Phase2},
};

// The two screens seen through the pieces they share.
struct Board {
    // This and the other pointers stay null when the screen could not be built, so a test has to
    // assert on one of them before calling item or menu, which are then empty functions.
    engine::Layer* layer = nullptr;
    std::function<OVKButtonImage*(size_t)> item;
    std::function<OVKButton*(size_t)> menu;
    OVKButtonImage* back = nullptr;
    engine::ParticleSystem* burst = nullptr;
    size_t count = 0;
};

class ChoiceTest : public ScreenTest {
protected:
    Board open(ScreenId id) {
        Board board;
        if (id == ScreenId::Choose_Character) {
            auto* s = start<Choose_Character>(id);
            if (!s) return board;
            // The accessors keep a plain pointer to the screen, so a Board may be used only while
            // that screen is alive.
            board = {s,
                     [s](size_t i) { return s->choiceItem(i); },
                     [s](size_t i) { return s->choiceMenu(i); },
                     s->backItem(),
                     s->burst(),
                     Choose_Character::kChoices};
        } else {
            auto* s = start<LevelSelection>(id);
            if (!s) return board;
            board = {s,
                     [s](size_t i) { return s->choiceItem(i); },
                     [s](size_t i) { return s->choiceMenu(i); },
                     s->backItem(),
                     s->burst(),
                     LevelSelection::kChoices};
        }
        return board;
    }
    static engine::Vec2 menuPosition(const Board& b, size_t i) { return b.menu(i)->getPosition(); }
    /// Presses the picture as the player would: on its menu's place on the screen.
    static void press(const Board& b, size_t i) {
        // The position is read at the moment of the press, so a picture still sliding would be
        // pressed wherever it is just then.
        const engine::Vec2 p = b.menu(i)->getPosition();
        tap(p.x, p.y);
    }
    /// Whether a scene of that screen can be built yet (phases may not exist).
    bool exists(ScreenId id) { return makeScene(id) != nullptr; }
};

class screens_ChoicePicture : public ChoiceTest, public ::testing::WithParamInterface<Picture> {};

TEST_P(screens_ChoicePicture, SlidesInAfterItsDelay) {
    const Picture& p = GetParam();
    const Board b = open(p.screen);
    ASSERT_NE(b.layer, nullptr);
    ASSERT_NE(b.menu(p.index), nullptr) << "needs the asset pack";
    EXPECT_EQ(b.menu(p.index)->getZOrder(), 3);
    EXPECT_FLOAT_EQ(b.item(p.index)->getScaleX(), 1);
    EXPECT_EQ(menuPosition(b, p.index), p.start);
    if (p.delay > 0) {
        at(p.delay - 0.02);
        EXPECT_EQ(menuPosition(b, p.index), p.start);
    }
    // For a picture with delay 0.3 this is 0.82 s, just after its half-second slide. A negative
    // delay counts as 0, and the check then shows that the picture has not moved from its start.
    at(std::max(p.delay, 0.0) + 0.5 + 0.02);
    EXPECT_NEAR(menuPosition(b, p.index).x, p.slideTo.x, kTol);
    EXPECT_NEAR(menuPosition(b, p.index).y, p.slideTo.y, kTol);
}

TEST_P(screens_ChoicePicture, ChoiceBurstsHopsLocksAndLeaves) {
    const Picture& p = GetParam();
    const Board b = open(p.screen);
    ASSERT_NE(b.burst, nullptr) << "needs the asset pack";
    EXPECT_FALSE(b.burst->isActive());
    EXPECT_EQ(b.burst->getPosition(), engine::Vec2(100000, 1000000));
    // The latest slide starts at 0.9 s and takes 0.5 s, so by 1.5 s every picture is at rest and
    // any movement seen below comes from the choice.
    at(1.5);
    // No row of the table chooses patient 9, so finding it afterwards proves that the choice wrote
    // nothing.
    Selected_Character = 9;  // to see whether the choice writes it
    const engine::Vec2 before = menuPosition(b, p.index);
    // The pictures that stay outside the screen cannot be tapped; their action is the same.
    if (p.delay < 0) {
        b.item(p.index)->activate();
    } else {
        press(b, p.index);
    }

    EXPECT_EQ(Selected_Character, p.character == 0 ? 9 : p.character);
    EXPECT_EQ(b.burst->getPosition(), p.burst);
    EXPECT_TRUE(b.burst->isActive());
    EXPECT_EQ(events.effectsOf(kChoiceSound), 1u);
    EXPECT_GT(b.item(p.index)->numberOfRunningActions(), 0u);  // the shake
    // Every menu is locked, not just the chosen one, so that no second picture can be chosen while
    // the change of screen is pending.
    for (size_t i = 0; i < b.count; ++i) EXPECT_FALSE(b.menu(i)->isTouchEnabled()) << i;

    frames(4);  // the hop outward: 50 in 0.1 s
    const float moved = menuPosition(b, p.index).x - before.x;
    // The product is positive only if the movement has the same sign as outward: -20 times -50
    // passes, 20 times -50 fails.
    EXPECT_GT(moved * p.outward, 0) << "hops outward";
    // Twenty frames after the choice, about 0.33 s, the hop out and the way to the resting place
    // are both over.
    frames(16);
    EXPECT_NEAR(menuPosition(b, p.index).x, p.rest.x, kTol);
    EXPECT_NEAR(menuPosition(b, p.index).y, p.rest.y, kTol);

    // Counted just before the change of screen, so that only a call made by the change itself is
    // measured.
    const size_t hides = events.callsOf("hideMore");
    // Now 28 frames, about 0.47 s, after the choice: the old screen must still run. The next four
    // frames bring it to about 0.53 s, past the half second.
    frames(8);
    EXPECT_EQ(running(),
              p.screen == ScreenId::Choose_Character ? "Choose_Character" : "LevelSelection");
    frames(4);
    if (p.screen == ScreenId::LevelSelection) {
        EXPECT_EQ(events.callsOf("hideMore"), hides + 1);
    }
    if (exists(p.opens)) {
        EXPECT_EQ(running(), screenClassName(p.opens));
    } else {
        // A phase not built yet: nothing is presented and the screen stays.
        EXPECT_EQ(running(), "LevelSelection");
    }
}

INSTANTIATE_TEST_SUITE_P(screens, screens_ChoicePicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) {
                             // Builds a unique test name from screen and one-based picture number,
                             // for example LevelSelection_5 for the row with index 4.
                             return std::string(screenClassName(info.param.screen)) + "_" +
                                    std::to_string(info.param.index + 1);
                         });

class screens_Choice : public ChoiceTest, public ::testing::WithParamInterface<ScreenId> {};

TEST_P(screens_Choice, SecondChoiceWithinTheHalfSecondDoesNothing) {
    const Board b = open(GetParam());
    ASSERT_NE(b.burst, nullptr);
    at(1.5);
    press(b, 0);
    const engine::Vec2 burstAt = b.burst->getPosition();
    const int chosen = Selected_Character;
    // Ten frames are about 0.17 s, so the second press falls well inside the half second before
    // the screen changes.
    frames(10);
    press(b, 1);
    EXPECT_EQ(events.effectsOf(kChoiceSound), 1u);
    EXPECT_EQ(b.burst->getPosition(), burstAt);
    EXPECT_EQ(Selected_Character, chosen);
    // The first choice's sound, burst and patient being unchanged would not reveal a stray shake
    // on the second picture, so its actions are checked too.
    EXPECT_EQ(b.item(1)->numberOfRunningActions(), 0u);
}

TEST_P(screens_Choice, BackButtonPopsInAndLeadsToTheParent) {
    const Board b = open(GetParam());
    ASSERT_NE(b.back, nullptr);
    EXPECT_EQ(b.back->getParent()->getZOrder(), 5);
    EXPECT_EQ(b.back->getParent()->getPosition(), engine::Vec2(90, 880));
    EXPECT_FLOAT_EQ(b.back->getScale(), 0);
    at(0.9);
    tap(90, 880);  // nothing to hit yet
    EXPECT_EQ(events.effectsOf(kChoiceSound), 0u);
    at(1.25);
    EXPECT_FLOAT_EQ(b.back->getScale(), 1);
    tap(90, 880);
    EXPECT_EQ(events.effectsOf(kChoiceSound), 1u);
    // The change comes a short while after the tap: not yet after 3 frames (0.05 s), but done
    // after 7 (about 0.12 s).
    frames(3);
    EXPECT_EQ(running(), screenClassName(GetParam()));
    frames(4);
    EXPECT_EQ(running(), screenClassName(*backTarget(GetParam())));
}

TEST_P(screens_Choice, BackRightAfterAChoiceWinsAndTheChoiceStepNeverRuns) {
    const Board b = open(GetParam());
    ASSERT_NE(b.back, nullptr);
    at(1.5);
    press(b, 0);
    tap(90, 880);
    // A full second passes, so the choice's step at 0.5 s would have shown itself if it were still
    // pending.
    frames(60);
    const std::string parent = screenClassName(*backTarget(GetParam()));
    EXPECT_EQ(running(), parent);
    EXPECT_EQ(events.scenes.back(), parent);
    // The whole list of presented scenes is searched, because a screen shown briefly and then
    // replaced would not appear in the final state.
    for (const std::string& s : events.scenes)
        EXPECT_NE(s, GetParam() == ScreenId::Choose_Character ? "LevelSelection" : "Phase1");
}

TEST_P(screens_Choice, BackKeyPresentsTheParentAtOnceWithoutSound) {
    open(GetParam());
    frames(1);
    engine::Director::instance().keypadDispatcher().dispatchBack();
    frames(1);
    EXPECT_EQ(running(), screenClassName(*backTarget(GetParam())));
    EXPECT_EQ(events.effectsOf(kChoiceSound), 0u);
}

class screens_ChoiceScreens : public ChoiceTest {};

INSTANTIATE_TEST_SUITE_P(screens, screens_Choice,
                         ::testing::Values(ScreenId::Choose_Character, ScreenId::LevelSelection),
                         [](const auto& info) { return std::string(screenClassName(info.param)); });

TEST_F(screens_ChoiceScreens, PatientChoiceBuildsWithTheFurtherAppsButtonAndNoPopup) {
    ASSERT_NE(start<Choose_Character>(ScreenId::Choose_Character), nullptr);
    ASSERT_GE(events.platform.size(), 3u);
    EXPECT_EQ(events.platform[0].args, R"(["Pelvaro_Choose_Character"])");
    EXPECT_EQ(events.platform[1].method, "showMore");
    EXPECT_EQ(events.platform[2].method, "mainScreenFalse");
    EXPECT_EQ(events.stopAll, 0);
}

TEST_F(screens_ChoiceScreens, TreatmentSelectionAsksForAnAdvertisementEveryTime) {
    ASSERT_NE(start<LevelSelection>(ScreenId::LevelSelection), nullptr);
    EXPECT_EQ(events.callsOf("showInterstitialAd"), 1u);
    EXPECT_EQ(events.stopAll, 1);
    // A second treatment selection replaces the first, which shows that the advertisement and the
    // stopping of sounds belong to each new screen and not to the first visit only.
    engine::Director::instance().replaceScene(makeScene(ScreenId::LevelSelection));
    frames(1);
    EXPECT_EQ(events.callsOf("showInterstitialAd"), 2u);
    EXPECT_EQ(events.stopAll, 2);
    // The advertisement and the further-apps button come before the analytics name.
    ASSERT_GE(events.platform.size(), 4u);
    EXPECT_EQ(events.platform[0].method, "showInterstitialAd");
    EXPECT_EQ(events.platform[1].method, "showMore");
    EXPECT_EQ(events.platform[2].args, R"(["Pelvaro_LevelSelection"])");
    EXPECT_EQ(events.platform[3].method, "mainScreenFalse");
}

// Spells out one surprising pairing without the table. At 1.0 s the picture is in place, as its
// slide runs from 0.3 to 0.8 s.
TEST_F(screens_ChoiceScreens, SecondPatientPictureChoosesPatientFour) {
    const Board b = open(ScreenId::Choose_Character);
    ASSERT_NE(b.burst, nullptr);
    at(1.0);
    tap(664, 700);
    EXPECT_EQ(Selected_Character, 4);
}

}  // namespace
