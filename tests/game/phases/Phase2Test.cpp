/*
 * Plays the three care tasks of Phase2 (blood pressure, saline, syrup) through simulated touches
 * and simulated time, then checks piece positions, sounds, pictures and the count of finished
 * tasks. The fixture's three task methods each run one task from the first touch until the tools
 * are free again, so tests can chain them in different orders. Single-task tests step through the
 * same timelines in smaller waits to look at the states in between. Sounds are counted from the
 * fixture's event record, which keeps growing within a test, so later checks expect totals and not
 * fresh counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/phases/PhaseTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "phases/Phase2.h"
#include "screens/SettingButtons.h"

namespace {

using engine::Vec2;

using phasetest::expectNear;

// Pieces that are out of use are expected here, far outside the scene, so a check against this
// point means the tool has been put away.
constexpr Vec2 kParked{1000000, 1000000};
// Where the spoon's bowl (29 left of the spoon) meets the lips.
constexpr Vec2 kSpoonAtMouth{407, 666};

// The task methods are public because kOrders, outside the class, takes their addresses; the rest
// can stay protected since TEST_F bodies belong to derived classes.
class Phase2Test : public phasetest::PhaseTest<Phase2, ScreenId::Phase2> {
protected:
    // std::stoi throws if the label does not start with a number, so a non-numeric reading fails
    // the test too.
    int reading() const { return std::stoi(phase->gaugeLabel()->getString()); }
    int lastIndexOf(const char* file) const {
        // Counts down with an unsigned index: the test comes before the decrement, so the body
        // sees size - 1 down to 0, and an empty list runs no step.
        for (size_t i = events.effects.size(); i-- > 0;)
            if (events.effects[i].file == file) return int(i);
        return -1;
    }
    // Gives -1 when the sound was never played. Since -1 is less than any real index, an order
    // check with EXPECT_LT needs a separate check that the sound is there.
    int firstIndexOf(const char* file) const {
        for (size_t i = 0; i < events.effects.size(); ++i)
            if (events.effects[i].file == file) return int(i);
        return -1;
    }

public:
    // The three tasks, each played to its end (tools free again afterwards).
    void measurePressure() {
        drag({145, 162}, {466, 500}, 10);
        // Long enough for the three gauge ticks, one second apart, the last of which counts the
        // task.
        seconds(3.5);
    }
    void hangSaline() {
        tap(365, 156);
        // Four drip frames at one second each, plus a small margin.
        seconds(4.2);
    }
    void giveSyrup() {
        tap(570, 182);
        // The pour takes about a second; only then is the spoon held and touches are on again, so
        // an earlier drag would be lost.
        seconds(1.1);
        drag({600, 400}, kSpoonAtMouth, 10);
        // Feeding takes a little over one second and the tools stay locked for one more. Returning
        // sooner would make the next task's touch miss.
        seconds(2.3);
    }

protected:
};

// --- Build --------------------------------------------------------------------------------

constexpr phasetest::Piece kPieces[] = {
    {"ph2_thumb_blood-presuer.png", {145, 162}, 11},
    {"ph2_thumb_boltte.png", {365, 156}, 11},
    {"ph2_thumb_bottle.png", {570, 182}, 11},
    {"ph2_thumb_spoon.png", {640, 162}, 11},
    {"ph2_Move_blood-presure.png", kParked, 15},
    {"ph2_Move_meter.png", {1000, 651}, 15},
    {"Move_stethoscop_Touch.png", kParked, 13},
    {"ph2_Move_papip.png", kParked, 15},
    {"ph2_Move_glucos_bottle.png", kParked, 15},
    {"ph2_Move_btl_Anim1.png", kParked, 14},
    {"ph2_Move_bottle.png", kParked, 15},
    {"ph2_Move_Liquid1.png", kParked, 15},
    {"ph_ph1_panal.png", {384, 115}, 10},
    {"Indicatorhand.png", kParked, 30},
};

TEST_F(Phase2Test, BuildsItsPanelAndToolsInTheFrame) {
    // ASSERT stops the test here, because the lines below dereference the phase.
    ASSERT_NE(open(), nullptr);
    expectChildren(kPieces);
    ASSERT_NE(phase->gaugeLabel(), nullptr);
    EXPECT_EQ(phase->gaugeLabel()->getParent(), phase->gauge());
    EXPECT_EQ(phase->gaugeLabel()->getString(), "1");
    EXPECT_EQ(phase->gaugeLabel()->getFontName(), "Arial");
    EXPECT_EQ(phase->gaugeLabel()->getFontSize(), 60);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(phase->gaugeLabel()->getColor(), (engine::Color3B{0, 0, 0}));
    const engine::Size gauge = phase->gauge()->getContentSize();
    expectNear(phase->gaugeLabel()->getPosition(), {gauge.width / 2.7f, gauge.height / 2.7f});
    EXPECT_FALSE(phase->armTarget()->isVisible());
    EXPECT_FLOAT_EQ(phase->armTarget()->getScaleX(), 0.5f);
    EXPECT_EQ(events.call("sendScreen")->args, R"(["Pelvaro_Phase2"])");
    EXPECT_EQ(setting1, phase->overlay());
    EXPECT_STREQ(phase->className(), "Phase2");
    // Both counters start at 1, not 0, and return to 1 when their task ends.
    EXPECT_EQ(phase->gaugeTick(), 1);
    EXPECT_EQ(phase->dripFrame(), 1);
}

// --- Blood pressure -------------------------------------------------------------------------

TEST_F(Phase2Test, CuffDroppedAwayGoesBackAndTheSecondLineStillFollows) {
    open();
    down(145, 162);
    frames(1);
    EXPECT_EQ(phase->dragState(), Phase2::kCuff);
    EXPECT_EQ(effects("physical_Tap.ogg"), 1u);
    EXPECT_EQ(effects("ph2_i think my blood pressure is not proper.ogg"), 1u);
    EXPECT_FALSE(phase->overlay()->isVisible());
    expectNear(phase->menuMenu()->getPosition(), {100000000, 100000000}, 1);
    expectNear(phase->armTarget()->getPosition(), {466, 500});
    // The hint stands 40 right of the arm target and 70 less in y: 466 + 40 = 506 and 500 - 70 =
    // 430. The spoon's hint uses the same offset from the lips.
    expectNear(phase->hintHand()->getPosition(), {506, 430}, 20.5f);  // it bobs
    EXPECT_FALSE(phase->cuffThumb()->isVisible());
    up(200, 200);  // dropped at once, far from the arm
    frames(1);
    EXPECT_EQ(phase->dragState(), Phase2::kNothing);
    EXPECT_TRUE(phase->overlay()->isVisible());
    expectNear(phase->menuMenu()->getPosition(), {90, 950});
    expectNear(phase->nextMenu()->getPosition(), {90, 850});
    expectNear(phase->hintHand()->getPosition(), kParked);
    seconds(0.25);
    EXPECT_TRUE(phase->cuffThumb()->isVisible());
    expectNear(phase->cuffThumb()->getPosition(), {145, 162});
    EXPECT_FALSE(phase->cuff()->isVisible());
    expectNear(phase->cuff()->getPosition(), kParked);
    EXPECT_EQ(effects("ph2_can you check plz.ogg"), 0u);
    // The second line runs on its own delay from the pick: still silent just after the cuff is
    // back, and heard once by this moment although the drag was given up.
    at(2.5 + 2.0 / 60 + 0.05);
    EXPECT_EQ(effects("ph2_can you check plz.ogg"), 1u);

    drag({145, 162}, {200, 200}, 3);  // the second pick says nothing
    // Waits longer than the delay of the second line, so a repeat of it would show in the counts
    // below.
    seconds(3);
    EXPECT_EQ(effects("physical_Tap.ogg"), 2u);
    EXPECT_EQ(effects("ph2_i think my blood pressure is not proper.ogg"), 1u);
    EXPECT_EQ(effects("ph2_can you check plz.ogg"), 1u);
    EXPECT_EQ(phase->doneCount(), 0);
}

TEST_F(Phase2Test, CuffOnTheArmReadsNinetyToAHundredForThreeTicksAndCountsOnce) {
    open();
    // The last argument leaves the finger down. Measuring therefore has to start on reaching the
    // arm, without a release.
    drag({145, 162}, {466, 500}, 10, false);
    EXPECT_FALSE(phase->isTouchEnabled());
    EXPECT_EQ(phase->dragState(), Phase2::kNothing);
    // The cuff snaps to its own place on the arm, 13 right of the drag point and 14 less in y,
    // instead of staying under the finger.
    expectNear(phase->cuff()->getPosition(), {479, 486});
    EXPECT_GE(reading(), 90);
    EXPECT_LE(reading(), 100);
    up(466, 500);  // lost: touches are off while measuring
    seconds(0.45);
    expectNear(phase->gauge()->getPosition(), {650, 651});
    // Only the first two ticks fit the loop: after tick 1 the counter is 2, after tick 2 it is 3.
    // The third ends the measurement and sets it back to 1, so it is checked separately.
    for (int tick = 1; tick <= 2; ++tick) {
        seconds(1);
        EXPECT_EQ(effects("ph2_blood pressure.ogg"), size_t(tick));
        EXPECT_EQ(phase->gaugeTick(), tick + 1);
        EXPECT_GE(reading(), 90);
        EXPECT_LE(reading(), 100);
        EXPECT_EQ(phase->doneCount(), 0);
    }
    seconds(1);
    EXPECT_EQ(effects("ph2_blood pressure.ogg"), 3u);
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(phase->gaugeTick(), 1);
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    EXPECT_EQ(effects("ph2_oh its normal its a good sign.ogg"), 1u);
    expectNear(phase->taskBurst()->getPosition(), {468, 499});
    EXPECT_TRUE(phase->isTouchEnabled());
    seconds(0.4);
    expectNear(phase->gauge()->getPosition(), {1000, 651});
    expectNear(phase->cuffThumb()->getPosition(), {145, 162});
    EXPECT_TRUE(phase->cuffThumb()->isVisible());
    seconds(2);
    EXPECT_EQ(effects("ph2_blood pressure.ogg"), 3u);  // the tick stopped

    measurePressure();  // a repeat: the burst again, no new count
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(effects("Partical_small.ogg"), 2u);
}

// --- Saline -------------------------------------------------------------------------------

TEST_F(Phase2Test, SalineRunsFourDripFramesByItselfThenCounts) {
    open();
    tap(365, 156);
    EXPECT_FALSE(phase->isTouchEnabled());
    EXPECT_EQ(effects("ph2_but i need a saline.ogg"), 1u);
    expectNear(phase->dripTube()->getPosition(), {190, 530});
    expectNear(phase->dripBottle()->getPosition(), {87, 705});
    expectNear(phase->dripAnimation()->getPosition(), {82, 693});
    EXPECT_FALSE(phase->salineThumb()->isVisible());
    const char* shown[] = {"ph2_Move_btl_Anim1.png", "ph2_Move_btl_Anim2.png",
                           "ph2_Move_btl_Anim3.png"};
    for (int tick = 0; tick < 3; ++tick) {
        seconds(1);
        EXPECT_EQ(phase->dripAnimation()->imageName(), shown[tick]);
        // The counter already names the next frame: after the first second Anim1 is shown and
        // dripFrame is 2, after the third Anim3 is shown and it is 4. The fourth second shows
        // Anim4 and finishes the task.
        EXPECT_EQ(phase->dripFrame(), tick + 2);
        EXPECT_EQ(phase->doneCount(), 0);
        EXPECT_FALSE(phase->isTouchEnabled());
    }
    seconds(1);
    EXPECT_EQ(phase->dripAnimation()->imageName(), "ph2_Move_btl_Anim4.png");
    EXPECT_EQ(effects("ph2_saline.ogg"), 4u);
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(phase->dripFrame(), 1);
    EXPECT_TRUE(phase->isTouchEnabled());
    expectNear(phase->taskBurst()->getPosition(), {267, 430});
    for (OVKImage* drip : {phase->dripTube(), phase->dripBottle(), phase->dripAnimation()})
        expectNear(drip->getPosition(), kParked);
    EXPECT_TRUE(phase->salineThumb()->isVisible());
    expectNear(phase->salineThumb()->getPosition(), {365, 156});

    hangSaline();  // a repeat restarts from the first frame and says nothing new
    // Four sounds from the first run and four from the repeat.
    EXPECT_EQ(effects("ph2_saline.ogg"), 8u);
    EXPECT_EQ(effects("ph2_but i need a saline.ogg"), 1u);
    EXPECT_EQ(phase->doneCount(), 1);
}

// --- Syrup --------------------------------------------------------------------------------

TEST_F(Phase2Test, SyrupPoursThenTheSpoonFeedsTheMouthAndTheToolsWaitASecond) {
    open(2);
    tap(570, 182);
    EXPECT_EQ(effects("ph2_syrup pour.ogg"), 1u);
    EXPECT_EQ(effects("ph2_oh medicine i don't like them.ogg"), 1u);
    EXPECT_TRUE(phase->toolsLocked());
    EXPECT_FALSE(phase->isTouchEnabled());
    EXPECT_FLOAT_EQ(phase->spoon()->getRotation(), 30);
    expectNear(phase->spoon()->getPosition(), {668, 289});
    expectNear(phase->syrupBottle()->getPosition(), {562, 293});
    // While pouring, the liquid sits 29 left of the spoon and 7 less in y (668 - 29 = 639, 289 - 7
    // = 282). During the drag below the y difference is 3.
    expectNear(phase->spoonLiquid()->getPosition(), {639, 282});
    seconds(1.05);
    // The spoon counts as held with no finger down: the end of the pour sets this state, not a
    // touch.
    EXPECT_EQ(phase->dragState(), Phase2::kSpoon);
    EXPECT_TRUE(phase->isTouchEnabled());
    EXPECT_EQ(phase->spoonLiquid()->imageName(), "ph2_Move_Liquid2.png");
    EXPECT_FALSE(phase->syrupBottle()->isVisible());
    EXPECT_TRUE(phase->syrupThumb()->isVisible());
    const Vec2 lips = phase->pointInLayer(phase->rig().part(RigPart::Lips));
    expectNear(phase->hintHand()->getPosition(), lips + Vec2(40, -70), 20.5f);  // it bobs

    // Let go away from the mouth: the spoon stays; the next drag anywhere moves it on.
    drag({600, 400}, {560, 480}, 4);
    // Unlike the cuff, which returns to kNothing when dropped, the spoon keeps its drag state
    // after a release.
    EXPECT_EQ(phase->dragState(), Phase2::kSpoon);
    expectNear(phase->spoon()->getPosition(), {560, 480});
    expectNear(phase->spoonLiquid()->getPosition(), {531, 477});
    tap(145, 162);  // locked: the cuff stays on the panel
    EXPECT_EQ(effects("ph2_i think my blood pressure is not proper.ogg"), 0u);

    drag({100, 300}, kSpoonAtMouth, 10, false);
    EXPECT_EQ(effects("ph2_Sip.ogg"), 1u);
    EXPECT_EQ(effects("ph2_its smell yuck.ogg"), 1u);
    EXPECT_EQ(phase->rig().part(RigPart::Lips)->imageName(), "ph1_char2_lips_10.png");
    EXPECT_FALSE(phase->isTouchEnabled());
    EXPECT_EQ(phase->dragState(), Phase2::kNothing);
    // The spoon snaps to a fixed feeding place near the lips, not to the last drag point.
    expectNear(phase->spoon()->getPosition(), {422, 655});
    up(kSpoonAtMouth.x, kSpoonAtMouth.y);
    seconds(1.0);
    EXPECT_EQ(phase->doneCount(), 0);
    expectNear(phase->spoonLiquid()->getPosition(), kParked);
    // The two waits bracket the end of feeding: not counted at 1.0 s, counted by 1.15 s. The
    // liquid is already gone before that.
    seconds(0.15);
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(effects("ph2_o hoo.ogg"), 1u);
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    EXPECT_EQ(phase->rig().part(RigPart::Lips)->imageName(), "ph1_char2_lips_15.png");
    EXPECT_TRUE(phase->isTouchEnabled());
    EXPECT_FLOAT_EQ(phase->spoonLiquid()->getScaleX(), 1);
    // Touches are back on, yet the tools remain locked until the spoon has returned to the panel.
    EXPECT_TRUE(phase->toolsLocked());
    seconds(1);
    EXPECT_FALSE(phase->toolsLocked());
    expectNear(phase->spoon()->getPosition(), {640, 162});
    EXPECT_FLOAT_EQ(phase->spoon()->getRotation(), 0);

    tap(640, 162);  // the spoon pours a second dose; the dislike is said only once
    EXPECT_EQ(effects("ph2_syrup pour.ogg"), 2u);
    EXPECT_EQ(effects("ph2_oh medicine i don't like them.ogg"), 1u);
    // The picture must go back from Liquid2, left by the first dose, to Liquid1 for the new pour.
    EXPECT_EQ(phase->spoonLiquid()->imageName(), "ph2_Move_Liquid1.png");
}

// --- Completion ---------------------------------------------------------------------------

struct OrderCase {
    // Shown by SCOPED_TRACE with a failure, to tell which order broke.
    const char* name;
    void (Phase2Test::*tasks[3])();
};
// The orders are rotations of one another, so each task is played once as first, once as second
// and once as last, and each gets to trigger the completion.
constexpr OrderCase kOrders[] = {
    {"pressure, saline, syrup",
     {&Phase2Test::measurePressure, &Phase2Test::hangSaline, &Phase2Test::giveSyrup}},
    {"syrup, pressure, saline",
     {&Phase2Test::giveSyrup, &Phase2Test::measurePressure, &Phase2Test::hangSaline}},
    {"saline, syrup, pressure",
     {&Phase2Test::hangSaline, &Phase2Test::giveSyrup, &Phase2Test::measurePressure}},
};

TEST_F(Phase2Test, EveryOrderCompletesOnceAndARepeatShowsOnlyTheTaskBurst) {
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.name);
        // Clears the recorded sounds so that the exact counts below start from zero for each
        // order.
        events = {};
        open();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(phase->isPhaseComplete());
            EXPECT_EQ(effects("Partical_large.ogg"), 0u);
            (this->*order.tasks[i])();
            EXPECT_EQ(phase->doneCount(), i + 1);
        }
        EXPECT_TRUE(phase->isPhaseComplete());
        EXPECT_EQ(effects("Partical_large.ogg"), 1u);
        EXPECT_EQ(effects("main_more, shop button.ogg"), 1u);
        EXPECT_EQ(effects("Partical_small.ogg"), 3u);
        EXPECT_EQ(phase->overlay()->isOpen(), 1);
        expectNear(phase->phaseBurst()->getPosition(), {384, 512});
        // Both sounds were counted as played once above, so neither index can be the -1 for a
        // missing sound.
        EXPECT_LT(firstIndexOf("main_more, shop button.ogg"), firstIndexOf("Partical_large.ogg"));
        // The large burst comes before the last task's own one.
        EXPECT_LT(firstIndexOf("Partical_large.ogg"), lastIndexOf("Partical_small.ogg"));

        (this->*order.tasks[0])();  // a repeat: only the task burst
        EXPECT_EQ(effects("Partical_small.ogg"), 4u);
        EXPECT_EQ(effects("Partical_large.ogg"), 1u);
        EXPECT_EQ(effects("main_more, shop button.ogg"), 1u);
        EXPECT_EQ(phase->doneCount(), 3);
        engine::Director::instance().reset();
    }
}

// --- Robustness -----------------------------------------------------------------------------

TEST_F(Phase2Test, WithoutItsPicturesTheSceneStillRunsAndCountsNothing) {
    ASSERT_NE(openWithoutPictures(), nullptr);
    EXPECT_EQ(phase->cuffThumb(), nullptr);
    // The task methods use only touches and waits, never the piece pointers, so they can run while
    // pieces such as the cuff thumb are null.
    measurePressure();
    hangSaline();
    giveSyrup();
    // Gives delayed steps time to run before the final checks.
    seconds(5);
    EXPECT_EQ(phase->doneCount(), 0);
    EXPECT_EQ(running(), "Phase2");
}

// --- Navigation ---------------------------------------------------------------------------

TEST_F(Phase2Test, NextButtonLeadsOnToTheThirdPhase) {
    expectNextButtonLeadsTo(ScreenId::Phase3);
}

}  // namespace
