/*
 * Plays the first treatment scene by touch and checks it against the clock: a tool is dragged from
 * the panel to the patient, its measurement or close-up runs, and the finished task is counted
 * once. Three tasks, thermometer, stethoscope and injection, can be done in any order, and the
 * third one completes the phase. The task helpers must run from an open scene with no tool held.
 * Most checks sit just before and just after a moment, so the waiting times are part of what is
 * tested. Sounds are recorded in order and show which steps have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "engine/core/Layer.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "game/phases/PhaseTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "phases/Phase1.h"
#include "screens/SettingButtons.h"

namespace {

using engine::Vec2;

using phasetest::expectNear;

// Adds to the shared phase fixture the three tasks as a player would do them, for tests about what
// happens between and after them.
class Phase1Test : public phasetest::PhaseTest<Phase1, ScreenId::Phase1> {
protected:
    /// Moves up by one unit per event, `count` times, from the finger's place.
    static Vec2 pushUp(Vec2 from, int count) {
        // The finger has to be down already. A frame runs after each move, so each one is handled
        // by itself; the end point is returned.
        for (int i = 1; i <= count; ++i) {
            move(from.x, from.y + float(i));
            frames(1);
        }
        return {from.x, from.y + float(count)};
    }

public:
    // The three tasks, each played to its end.
    void measureTemperature() {
        // The default drag ends with a lift. Measuring takes a little over 3 s, and the rest of
        // the wait lets the gauge fade and the thumbnail return.
        drag({150, 162}, {378, 663}, 10);
        seconds(3.5);
    }
    void listenToTheHeart() {
        // The bar fills in 2 s; the other half second is for putting the tool away.
        drag({373, 156}, {274, 576}, 10);
        seconds(2.5);
    }
    void giveTheInjection() {
        tap(620, 162);
        down(580, 300);
        frames(1);
        // Each upward move adds 0.026 to a liquid that starts at 0.01, so 41 moves give 1.076,
        // past full.
        pushUp({580, 300}, 41);
        up(580, 341);
        frames(1);
        drag({654, 294}, {296, 491}, 10);  // the filled syringe onto the arm
        frames(2);
        drag({339, 346}, {385, 563}, 6, false);  // cotton onto the spot, then rub
        // The step needs more than 50 rubs. 52 moves on the spot are enough even if none of the
        // approach counts.
        for (int i = 0; i < 52; ++i) {
            move(385.0f + float(i % 2 ? 4 : -4), 563);
            frames(1);
        }
        up(385, 563);
        frames(1);
        drag({120, 597}, {385, 563}, 8);  // the close-up syringe onto the spot
        down(385, 300);                   // the placed plunger
        frames(1);
        pushUp({385, 300}, 26);
        move(385, 320);  // any move once it is nearly empty finishes
        frames(1);
        up(385, 320);
        frames(1);
        // The band aid ends the injection; without it the task is not counted.
        drag({571, 363}, {385, 563}, 8);  // band aid
    }

protected:
    /// Position of the first effect of the file in the record, or -1.
    int firstIndexOf(const char* file, size_t from = 0) const {
        // A caller that indexes the record with the result has to know that the sound was played,
        // since -1 is no index.
        for (size_t i = from; i < events.effects.size(); ++i)
            if (events.effects[i].file == file) return int(i);
        return -1;
    }
};

// --- The frame ------------------------------------------------------------------------------

constexpr phasetest::Piece kFramePieces[] = {
    {"ph_ph1_i-pad.png", {384, 512}, 1},
    {"ph_ph1_bed.png", {384, 547}, 2},
    {"ph_ph1_panal.png", {384, 115}, 10},
    {"Indicatorhand.png", {1000000, 1000000}, 30},
    {"ph_ph1_thumb_thermometer.png", {150, 162}, 11},
    {"ph_ph1_thumb_stethoscop.png", {373, 156}, 11},
    {"ph_ph1_thumb_injection.png", {620, 162}, 11},
    {"ph_ph1_thumb_bottle.png", {590, 162}, 11},
    {"Move_meter.png", {645, 568}, 12},
    {"Move_thermometre.png", {1000000, 1000000}, 15},
};

// Pieces listed at (1000000, 1000000) exist from the start but are parked far outside the view
// until they are needed, so they count as children too.
TEST_F(Phase1Test, BuildsTheFrameAroundThePatient) {
    ASSERT_NE(open(), nullptr);
    expectChildren(kFramePieces);
    EXPECT_NE(events.call("sendScreen"), nullptr);
    EXPECT_EQ(events.call("sendScreen")->args, R"(["Pelvaro_Phase1"])");
    ASSERT_NE(events.call("mainScreenFalse"), nullptr);  // the home-screen pop-up, with false
    EXPECT_STREQ(phase->className(), "Phase1");
}

TEST_F(Phase1Test, OverlayGlobalIsClearedWhenTheSceneGoes) {
    open();
    ASSERT_EQ(setting, phase->overlay());
    // The frames after the replacement let the old scene go. From here on the test reads the
    // global alone, as `phase` belonged to that scene.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_EQ(setting, nullptr);
}

TEST_F(Phase1Test, OverlayBurstsAndButtonsSitWhereTheFramePutsThem) {
    open();
    ASSERT_NE(phase->overlay(), nullptr);
    EXPECT_EQ(setting, phase->overlay());
    EXPECT_EQ(phase->getChildByTag(700), phase->overlay());
    // Above the bursts at 70 and the buttons at 100, so an open overlay covers both.
    EXPECT_EQ(phase->overlay()->getZOrder(), 500);
    for (engine::ParticleSystem* burst : {phase->taskBurst(), phase->phaseBurst()}) {
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getZOrder(), 70);
        // The bursts are built once and parked; a finished task moves one into place and starts
        // it.
        EXPECT_FALSE(burst->isActive());
        expectNear(burst->getPosition(), {1000000, 1000000});
    }
    // The two buttons share x = 90 and stand 100 points apart.
    const std::pair<OVKButton*, Vec2> menus[] = {{phase->menuMenu(), {90, 950}},
                                                 {phase->nextMenu(), {90, 850}}};
    for (const auto& [menu, at] : menus) {
        ASSERT_NE(menu, nullptr);
        expectNear(menu->getPosition(), at);
        EXPECT_EQ(menu->getZOrder(), 100);
    }
    for (OVKButtonImage* item : {phase->menuButton(), phase->nextButton()}) {
        EXPECT_EQ(item->getTag(), 1001);
        EXPECT_FLOAT_EQ(item->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(item->getScaleY(), 0.6f);
    }
}

TEST_F(Phase1Test, PatientStartsBreathingAfterOneSecond) {
    open();
    EXPECT_EQ(phase->rig().headLayer()->numberOfRunningActions(), 0u);
    at(1.1);
    // The one action is the breathing, which other tests use to tell breathing from leaning.
    EXPECT_EQ(phase->rig().headLayer()->numberOfRunningActions(), 1u);
    // That is 3.32 s after opening, just past the top at 3.3 s, where the body has risen by 6.
    at(1.0 + 1.5 + 0.8 + 0.02);  // the top of the first breath
    EXPECT_NEAR(phase->rig().bodyLayer()->getPositionY(), 6, 0.1f);
}

// --- Idle ---------------------------------------------------------------------------------

size_t idleFaces(const screentest::SoundRecorder& events) {
    // Which face comes is not fixed, so faces are counted by their sounds, any of the four.
    size_t n = 0;
    for (const char* sound :
         {"looking left side.ogg", "right side look.ogg", "3 cough.ogg", "sneeze.ogg"})
        n += events.effectsOf(sound);
    return n;
}

TEST_F(Phase1Test, BeforeTheFirstTouchThePatientPullsAFaceEverySevenSeconds) {
    open();
    // Times given to `at` run from the opening, so these checks sit closely around 7 s and 14 s.
    at(6.9);
    EXPECT_EQ(idleFaces(events), 0u);
    at(7.05);
    EXPECT_EQ(idleFaces(events), 1u);
    at(14.05);
    EXPECT_EQ(idleFaces(events), 2u);
}

TEST_F(Phase1Test, TwentyIdleTicksPassQuietlyAndTheTwentyFirstStartsFacesEveryTenSeconds) {
    open();
    // The first touch ends the seven-second rhythm and starts the slower idle count instead.
    tap(700, 900);  // nothing there
    const auto timerOn = [&] {
        return phase->isScheduled(schedule_selector(PhaseFrame::fun_timer));
    };
    const auto facesOn = [&] {
        return phase->isScheduled(schedule_selector(PhaseFrame::RandomExpression));
    };
    EXPECT_TRUE(timerOn());
    EXPECT_FALSE(facesOn());
    // One tick a second: after 20.5 s the count is 20, and the next tick is the one that switches.
    seconds(20.5);
    EXPECT_EQ(phase->idleCount(), 20);
    EXPECT_TRUE(timerOn());
    EXPECT_FALSE(facesOn());
    EXPECT_EQ(idleFaces(events), 0u);
    seconds(1.0);
    EXPECT_EQ(phase->idleCount(), 21);
    // The two schedules take turns; the timer ends in the same tick that starts the faces.
    EXPECT_FALSE(timerOn());
    EXPECT_TRUE(facesOn());
    // The faces started at 21 s with a period of 10, so the first is due at 31 s. This stops at
    // 30.8 s.
    seconds(9.3);
    EXPECT_EQ(idleFaces(events), 0u);
    seconds(0.4);  // 31 s after the touch
    EXPECT_EQ(idleFaces(events), 1u);
    // No frame runs before the checks: the touch itself must stop the faces and clear the count.
    // The timer stays off while the finger is down.
    down(700, 900);
    EXPECT_FALSE(facesOn());
    EXPECT_FALSE(timerOn());
    EXPECT_EQ(phase->idleCount(), 0);
    up(700, 900);
}

TEST_F(Phase1Test, ADragDuringAFaceMovesNeitherEyesNorHead) {
    open();
    // Waits until breathing has begun, so that one running action is the normal state below.
    at(1.2);
    PatientRig& rig = phase->rig();
    // A face takes hold of the rig's parts. Eyes following the finger at the same time would spoil
    // the places it returns to.
    phase->expressions().char1_LeftEyeCloseExpression();
    frames(1);
    const Vec2 ball = rig.part(RigPart::BallL)->getPosition();
    const Vec2 face = rig.part(RigPart::Face)->getPosition();
    drag({700, 900}, {100, 300}, 20, false);
    expectNear(rig.part(RigPart::BallL)->getPosition(), ball);
    expectNear(rig.part(RigPart::Face)->getPosition(), face);
    EXPECT_EQ(rig.headLayer()->numberOfRunningActions(), 1u);  // still breathing, not leaning
    up(100, 300);
    seconds(2.1);  // the face has returned and the busy flag is clear
    ASSERT_EQ(rig.busy(), 0);
    // The same drag once the rig is free: the finger goes left, so the eyes and head must follow
    // by more than one unit.
    drag({700, 900}, {100, 300}, 5, false);
    EXPECT_LT(rig.part(RigPart::BallL)->getPosition().x, rig.home(RigPart::BallL).x - 1);
    EXPECT_LT(rig.headLayer()->getPositionX(), -1);
    up(100, 300);
}

// --- Thermometer --------------------------------------------------------------------------

TEST_F(Phase1Test, HoldingAToolPutsTheControlsAwayUntilItIsGivenBack) {
    open();
    drag({150, 162}, {200, 300}, 3, false);
    // At a hundred million, neighbouring float values are 8 apart, so the tolerance has to be
    // wider than one such gap.
    expectNear(phase->menuMenu()->getPosition(), {100000000, 100000000}, 10);
    expectNear(phase->nextMenu()->getPosition(), {100000000, 100000000}, 10);
    EXPECT_FALSE(phase->overlay()->isVisible());
    up(200, 300);
    frames(1);
    expectNear(phase->menuMenu()->getPosition(), {90, 950});
    expectNear(phase->nextMenu()->getPosition(), {90, 850});
    EXPECT_TRUE(phase->overlay()->isVisible());
}

TEST_F(Phase1Test, ThermometerReleasedShortOfTheMouthCountsNothing) {
    open();
    // Ends well short of the mouth with the finger still down, so the tool is in hand while the
    // gauge appears.
    drag({150, 162}, {250, 350}, 5, false);
    EXPECT_EQ(effects("PH1_check my tempreture.ogg"), 1u);
    EXPECT_EQ(phase->dragState(), Phase1::kThermometer);
    // Gives the gauge time to fade in; it shows as soon as the tool is held, not just at the
    // mouth.
    seconds(0.3);
    EXPECT_EQ(phase->meter()->getOpacity(), 255);
    up(250, 350);
    seconds(0.4);
    EXPECT_EQ(phase->doneCount(), 0);
    EXPECT_EQ(effects("Partical_small.ogg"), 0u);
    EXPECT_FALSE(phase->taskBurst()->isActive());
    // The three parts of the gauge have to fade out together; one left behind would float beside
    // the patient.
    for (OVKImage* gauge : {phase->meter(), phase->mercury(), phase->arrow()})
        EXPECT_EQ(gauge->getOpacity(), 0);
    EXPECT_FALSE(phase->thermometer()->isVisible());
    expectNear(phase->thermometer()->getPosition(), {1000000, 1000000});
    EXPECT_TRUE(phase->thermometerThumb()->isVisible());
    expectNear(phase->thermometerThumb()->getPosition(), {150, 162});
    expectNear(phase->hintHand()->getPosition(), {1000000, 1000000});
    // Picked again: the first-time line is not repeated.
    drag({150, 162}, {250, 350}, 3);
    EXPECT_EQ(effects("PH1_check my tempreture.ogg"), 1u);
}

// A touch the system takes ends a drag as a lift does: the tool goes home, or, for the
// syringe being filled, stays held for the next pull.
TEST_F(Phase1Test, ACancelledTouchEndsTheDragAsALiftDoes) {
    open();
    drag({150, 162}, {250, 350}, 5, false);
    // Takes the place of the lift, so no `up` may follow for this drag.
    touch(engine::TouchPhase::Cancelled, 250, 350);
    seconds(0.4);
    EXPECT_EQ(phase->dragState(), Phase1::kNothing);
    EXPECT_FALSE(phase->thermometer()->isVisible());
    EXPECT_TRUE(phase->thermometerThumb()->isVisible());
    expectNear(phase->thermometerThumb()->getPosition(), {150, 162});
    expectNear(phase->menuMenu()->getPosition(), {90, 950});

    tap(620, 162);
    down(580, 300);
    frames(1);
    pushUp({580, 300}, 5);
    touch(engine::TouchPhase::Cancelled, 580, 305);
    frames(1);
    // Filling takes many strokes, so the end of one touch must not drop the syringe.
    EXPECT_EQ(phase->dragState(), Phase1::kFilling);
    down(100, 500);
    frames(1);
    pushUp({100, 500}, 5);
    // Five moves before the cancel and five after it add up: 0.01 + 10 × 0.026 = 0.27.
    EXPECT_NEAR(phase->syringeLiquid()->getScaleY(), 0.01f + 10 * 0.026f, 1e-4f);
    up(100, 505);
}

TEST_F(Phase1Test, ThermometerInTheMouthMeasuresAndCountsOnce) {
    // Patient 4 is chosen because the lip pictures carry the patient's number in their names.
    open(4);
    drag({150, 162}, {378, 663}, 10, false);
    EXPECT_EQ(phase->rig().part(RigPart::Lips)->imageName(), "ph1_char4_lips_11.png");
    EXPECT_EQ(effects("PH1_thermometer.ogg"), 1u);
    // Touches stay off while measuring, so the player can't pull the thermometer out halfway.
    EXPECT_FALSE(phase->isTouchEnabled());
    expectNear(phase->thermometer()->getPosition(), {443, 690});
    up(378, 663);  // lost: touches are off while measuring
    // At 3.05 s the mercury is at its full height but the task is not counted yet; that comes
    // within the next tenth of a second.
    seconds(3.05);
    EXPECT_NEAR(phase->mercury()->getScaleY(), 1, 0.01f);
    EXPECT_EQ(phase->doneCount(), 0);
    seconds(0.1);
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    EXPECT_TRUE(phase->taskBurst()->isActive());
    // Breathing lifts the body by up to 6 units, which is why the tolerance is 7.
    expectNear(phase->taskBurst()->getPosition(), {378, 663}, 7);  // at the (breathing) lips
    EXPECT_EQ(phase->rig().part(RigPart::Lips)->imageName(), "ph1_char4_lips_15.png");
    EXPECT_EQ(events.effectStops.size(), 1u);
    // Compares ids, not names, to show that the stopped sound is the one this measurement started.
    EXPECT_EQ(events.effectStops.back(),
              events.effects[size_t(firstIndexOf("PH1_thermometer.ogg"))].id);
    EXPECT_TRUE(phase->isTouchEnabled());
    seconds(0.4);
    EXPECT_TRUE(phase->thermometerThumb()->isVisible());
    measureTemperature();
    EXPECT_EQ(phase->doneCount(), 1);  // a repeat does not count again
    EXPECT_EQ(effects("Partical_small.ogg"), 2u);
}

// --- Stethoscope --------------------------------------------------------------------------

TEST_F(Phase1Test, StethoscopeOnTheHeartFillsTheBarInTwoSecondsAndPutsTheGaugeAway) {
    open();
    drag({373, 156}, {274, 576}, 10, false);
    EXPECT_EQ(effects("PH1_stetoscope.ogg"), 1u);
    EXPECT_EQ(phase->rig().busy(), 1);  // the weird face
    seconds(1.0);
    // The bar fills evenly over 2 s, so one second gives half.
    EXPECT_NEAR(phase->heartBar()->getPercentage(), 50, 5.1f);
    EXPECT_EQ(phase->doneCount(), 0);
    seconds(1.05);
    EXPECT_EQ(phase->doneCount(), 1);
    seconds(0.4);
    EXPECT_EQ(phase->heart()->getOpacity(), 0);
    EXPECT_EQ(phase->heartBar()->getOpacity(), 0);
    // The burst has a fixed place near the heart, not the point where the tool was dropped.
    expectNear(phase->taskBurst()->getPosition(), {401, 543});
    EXPECT_TRUE(phase->stethoscopeThumb()->isVisible());
    EXPECT_FALSE(phase->stethoscope()->isVisible());
    // The finger has been down throughout: the tool went home by itself when the listening ended.
    up(274, 576);
}

// --- Injection ----------------------------------------------------------------------------

TEST_F(Phase1Test, OnlyUpwardMovementFillsTheSyringe) {
    open();
    tap(620, 162);
    // From the tap until the band aid is on, the other tools are locked.
    EXPECT_TRUE(phase->toolsLocked());
    down(580, 300);
    frames(1);
    for (int i = 0; i < 10; ++i) {
        // The first move stays at 300 and the rest go down to 291; neither kind may fill anything.
        move(580, 300.0f - float(i));
        frames(1);
    }
    // An empty syringe still has the small height of 0.01, which the sums below start from.
    EXPECT_NEAR(phase->syringeLiquid()->getScaleY(), 0.01f, 1e-5f);
    // Filling starts from the finger's last place, 291, and does not wait until it is above 300
    // again. Ten moves give 0.27.
    pushUp({580, 291}, 10);
    EXPECT_NEAR(phase->syringeLiquid()->getScaleY(), 0.01f + 10 * 0.026f, 1e-4f);
    expectNear(phase->plunger()->getPosition(), {580, 320});
    up(580, 301);
    frames(1);
    // The drag state stays: an upward move anywhere fills on.
    down(100, 500);
    frames(1);
    // The finger comes down 199 points higher than it was lifted, yet five moves add five steps.
    // The amount goes by the number of upward moves, not by their length.
    pushUp({100, 500}, 5);
    EXPECT_NEAR(phase->syringeLiquid()->getScaleY(), 0.01f + 15 * 0.026f, 1e-4f);
    up(100, 505);
}

TEST_F(Phase1Test, TheInjectionRunsItsFiveStepsInTheCloseUp) {
    using Step = Phase1::Injection;
    open();
    // Walks through the steps in order and checks what each leaves behind: Ready, Preparing,
    // Cotton, Syringe, Plunger, BandAid, Done.
    EXPECT_EQ(phase->injectionStep(), Step::Ready);
    tap(620, 162);
    EXPECT_EQ(phase->injectionStep(), Step::Preparing);
    down(580, 300);
    frames(1);
    pushUp({580, 300}, 41);
    EXPECT_EQ(effects("PH1_injection in take.ogg"), 1u);
    expectNear(phase->filledSyringe()->getPosition(), {654, 294});
    up(580, 341);
    frames(1);
    drag({654, 294}, {296, 491}, 10);
    // The close-up is a layer that is moved to the origin to show it and parked far away to hide
    // it.
    expectNear(phase->zoomLayer()->getPosition(), {0, 0});
    EXPECT_EQ(phase->injectionStep(), Step::Cotton);
    // The thumbnails of the injection and the bottle are dimmed while their task is running.
    EXPECT_EQ(phase->injectionThumb()->getOpacity(), 100);
    EXPECT_EQ(phase->bottleThumb()->getOpacity(), 100);
    // The hand was built at 30 and is raised for the close-up.
    EXPECT_EQ(phase->hintHand()->getZOrder(), 60);

    drag({339, 346}, {385, 563}, 6, false);
    for (int i = 0; i < 50; ++i) {  // 6 + 50 moves, but only those over the spot count
        // Swings 3 units to each side, which stays over the spot; moves on the way to it do not
        // count.
        move(385.0f + float(i % 2 ? 3 : -3), 563);
        frames(1);
    }
    const int rubs = phase->rubCount();
    EXPECT_GT(rubs, 40);
    // More than 50 are needed, so 50 exactly would leave the step at the cotton.
    EXPECT_EQ(phase->injectionStep(), rubs > 50 ? Step::Syringe : Step::Cotton);
    up(385, 563);
    frames(1);
    // How many approach moves were over the spot decides which branch runs. With over 40 kept, a
    // second short drag brings the rest.
    if (phase->injectionStep() == Step::Cotton) {  // lifting keeps the count
        EXPECT_EQ(phase->rubCount(), rubs);
        drag({339, 346}, {385, 563}, 6);
    }
    EXPECT_EQ(phase->injectionStep(), Step::Syringe);
    EXPECT_EQ(effects("PH1_spirit.ogg"), 1u);

    drag({120, 597}, {385, 563}, 8);
    EXPECT_EQ(phase->injectionStep(), Step::Plunger);
    expectNear(phase->placedPlunger()->getPosition(), {385, 312});
    down(385, 300);
    frames(1);
    // The first move counts from the last filling move, higher up: it does not push.
    pushUp({385, 300}, 13);
    // Twelve of the 13 moves push. The complaint about pain comes once, when the liquid is about
    // half gone.
    EXPECT_LT(phase->placedLiquid()->getScaleY(), 0.5f);
    EXPECT_EQ(effects("PH1_i know its painful but i will bare the pain.ogg"), 1u);
    pushUp({385, 313}, 11);
    // Eleven more make 23 pushes, still not enough; the moves to 330, 331 and 332 have to finish
    // it.
    EXPECT_EQ(phase->injectionStep(), Step::Plunger);
    move(385, 330);
    frames(1);
    pushUp({385, 330}, 2);
    EXPECT_EQ(phase->injectionStep(), Step::BandAid);
    EXPECT_EQ(effects("PH1_injection giving.ogg"), 1u);
    up(385, 332);
    frames(1);

    // The two bursts within the close-up do not count as tasks; the band aid completes the one
    // injection.
    EXPECT_EQ(phase->doneCount(), 0);
    drag({571, 363}, {385, 563}, 8);
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(phase->injectionStep(), Step::Done);
    EXPECT_FALSE(phase->toolsLocked());
    EXPECT_EQ(effects("oh put on the bandage.ogg"), 1u);
    EXPECT_EQ(effects("PH1_Band aid.ogg"), 1u);
    // The close-up stays a while after the band aid before it is parked.
    seconds(3.6);
    expectNear(phase->zoomLayer()->getPosition(), {1000000, 1000000});
    // Done once: the thumbnail does nothing now.
    tap(620, 162);
    // A second start would lock the tools again with nothing left to do, so the tap must change
    // nothing.
    EXPECT_FALSE(phase->toolsLocked());
    EXPECT_EQ(phase->dragState(), Phase1::kNothing);
}

// --- The whole phase ------------------------------------------------------------------------

struct OrderCase {
    // An order in which the tasks are played, as pointers to the fixture's methods. The table
    // stands outside the class, so those methods have to be public.
    const char* name;
    void (Phase1Test::*tasks[3])();
};
const OrderCase kOrders[] = {
    {"thermometer, stethoscope, injection",
     {&Phase1Test::measureTemperature, &Phase1Test::listenToTheHeart,
      &Phase1Test::giveTheInjection}},
    {"injection, thermometer, stethoscope",
     {&Phase1Test::giveTheInjection, &Phase1Test::measureTemperature,
      &Phase1Test::listenToTheHeart}},
    {"stethoscope, injection, thermometer",
     {&Phase1Test::listenToTheHeart, &Phase1Test::giveTheInjection,
      &Phase1Test::measureTemperature}},
};

TEST_F(Phase1Test, EveryOrderCompletesOnceWithTheClosingLine) {
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.name);
        // Each order starts with an empty record, because the sounds below are counted for one
        // game.
        events = {};
        open();
        for (int i = 0; i < 3; ++i) {
            // Checked before each of the three tasks: two finished tasks must not complete the
            // phase in any order.
            EXPECT_FALSE(phase->isPhaseComplete());
            (this->*order.tasks[i])();
        }
        // Long enough for the overlay, the large burst and the closing line, which follow the last
        // task with delays.
        seconds(5.5);
        EXPECT_EQ(phase->doneCount(), 3);
        EXPECT_TRUE(phase->isPhaseComplete());
        EXPECT_EQ(effects("Partical_large.ogg"), 1u);
        EXPECT_EQ(effects("main_more, shop button.ogg"), 1u);
        EXPECT_EQ(effects("Partical_small.ogg"), 5u);  // three tasks and two close-up steps
        EXPECT_EQ(effects("PH1_hope all is ok.ogg"), 1u);
        EXPECT_EQ(phase->overlay()->isOpen(), 1);
        expectNear(phase->phaseBurst()->getPosition(), {384, 512});
        // The overlay's sound, then the large burst's.
        EXPECT_LT(firstIndexOf("main_more, shop button.ogg"), firstIndexOf("Partical_large.ogg"));
        engine::Director::instance().reset();
    }
}

TEST_F(Phase1Test, CompletionSoundsComeInOrderAndARepeatShowsOnlyTheTaskBurst) {
    open();
    // The order matters here, as the list below follows it sound by sound.
    measureTemperature();
    listenToTheHeart();
    giveTheInjection();
    seconds(5.5);
    const std::vector<const char*> expected = {
        "physical_Tap.ogg",
        "PH1_check my tempreture.ogg",
        "PH1_thermometer.ogg",
        "Partical_small.ogg",
        "physical_Tap.ogg",
        "PH1_check my heartbeat.ogg",
        "Happy (3).ogg",
        "PH1_stetoscope.ogg",
        "Partical_small.ogg",
        "physical_Tap.ogg",
        "Happy (3).ogg",
        "PH1_i need an injection.ogg",
        "PH1_injection in take.ogg",
        "PH1_spirit.ogg",
        "physical_Tap.ogg",
        "PH1_cotton.ogg",
        "Partical_small.ogg",
        "physical_Tap.ogg",
        "PH1_i know its painful but i will bare the pain.ogg",
        "Partical_small.ogg",
        "PH1_injection giving.ogg",
        "physical_Tap.ogg",
        "oh put on the bandage.ogg",
        "Partical_small.ogg",
        "PH1_Band aid.ogg",
        "main_more, shop button.ogg",
        "Partical_large.ogg",
        "PH1_hope all is ok.ogg"};
    std::vector<std::string> played;
    for (const auto& e : events.effects) played.push_back(e.file);
    EXPECT_EQ(played.size(), expected.size());
    // Goes up to the shorter length, so a missing or extra sound is reported without reading past
    // an end.
    for (size_t i = 0; i < std::min(played.size(), expected.size()); ++i)
        EXPECT_EQ(played[i], expected[i]) << i;
    // The closing line stops the band-aid line first.
    const unsigned bandage = events.effects[size_t(firstIndexOf("oh put on the bandage.ogg"))].id;
    EXPECT_NE(std::find(events.effectStops.begin(), events.effectStops.end(), bandage),
              events.effectStops.end());

    // A repeat after completion: only the task burst.
    const size_t small = effects("Partical_small.ogg");
    // These two tools can be used again after completion; the injection is done once and is left
    // out.
    measureTemperature();
    listenToTheHeart();
    // One small burst for each repeat, while the large burst, the overlay and the closing line
    // stay at one.
    EXPECT_EQ(effects("Partical_small.ogg"), small + 2);
    EXPECT_EQ(effects("Partical_large.ogg"), 1u);
    EXPECT_EQ(effects("main_more, shop button.ogg"), 1u);
    EXPECT_EQ(effects("PH1_hope all is ok.ogg"), 1u);
    EXPECT_EQ(phase->doneCount(), 3);
}

// --- Robustness -----------------------------------------------------------------------------

TEST_F(Phase1Test, ASceneSqueezedForTheBannerAnswersWhereItShows) {
    open();
    scene->setScaleY(0.92f);  // kept at its top edge
    // Scaled towards the top edge at 1024, the thumbnail at 162 shows at 1024 − 862 × 0.92, about
    // 231. A touch there has to be turned back into the scene's own coordinates to hit it.
    const float shownY = 1024 - (1024 - 162) * 0.92f;
    tap(150, shownY);
    EXPECT_EQ(effects("PH1_check my tempreture.ogg"), 1u);
}

TEST_F(Phase1Test, WithoutItsPicturesTheSceneStillRunsAndCountsNothing) {
    // No picture loads, so tools and rig parts are null. The same touches are then sent to show
    // that the handlers cope with that.
    ASSERT_NE(openWithoutPictures(), nullptr);
    EXPECT_EQ(phase->rig().part(RigPart::Face), nullptr);
    measureTemperature();
    listenToTheHeart();
    giveTheInjection();
    // Delayed steps would come in this time, so a late count or a crash would show.
    seconds(10);
    EXPECT_EQ(phase->doneCount(), 0);
    EXPECT_EQ(running(), "Phase1");
}

TEST_F(Phase1Test, WithoutTheHeartBarPictureListeningStillEndsAfterTwoSeconds) {
    // The pack as it is, but for the bar's picture.
    const std::filesystem::path pack = engine::FileUtils::instance().assetDirectory();
    const std::filesystem::path partial = dataDir / "no-heart-bar";
    std::filesystem::create_directories(partial);
    // Links to the files instead of copying them, leaving out one name, so this is the complete
    // pack but for the bar.
    for (const auto& entry : std::filesystem::directory_iterator(pack))
        if (entry.path().filename() != "Move_red-object-for-process.png")
            std::filesystem::create_symlink(entry.path(), partial / entry.path().filename());
    engine::FileUtils::instance().setAssetDirectory(partial.string());
    // Textures loaded earlier in the process would otherwise stand in for the picture that is now
    // absent.
    engine::TextureCache::instance().removeAllTextures();
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(phase->heartBar(), nullptr);
    // The spot exists without the bar, so the drop is still recognised.
    ASSERT_NE(phase->heartSpot(), nullptr);
    drag({373, 156}, {274, 576}, 10, false);
    ASSERT_EQ(effects("PH1_stetoscope.ogg"), 1u);
    EXPECT_FALSE(phase->isTouchEnabled());
    // With no bar to time the listening, the end must still come at 2 s: nothing at 1.9 s, counted
    // by 2.05 s.
    seconds(1.9);
    EXPECT_EQ(phase->doneCount(), 0);
    seconds(0.15);
    EXPECT_EQ(phase->doneCount(), 1);
    // Touches were turned off for the listening; if its end never came, the scene would stay deaf.
    EXPECT_TRUE(phase->isTouchEnabled());
    up(274, 576);
}

// --- Navigation -----------------------------------------------------------------------------

TEST_F(Phase1Test, MenuButtonLeadsToTheTreatmentSelection) {
    open();
    down(90, 950);
    frames(1);
    up(90, 950);
    // Read straight after the lift, before a frame runs, because the scene is replaced in the next
    // one.
    EXPECT_FALSE(phase->menuButton()->isEnabled());  // a second tap cannot leave twice
    EXPECT_EQ(effects("other button.mp3"), 1u);
    EXPECT_GE(events.stopAll, 1);  // (the treatment selection stops them again as it builds)
    // Touches and the back key are turned off together, so neither can start a second way out.
    EXPECT_FALSE(phase->isTouchEnabled());
    EXPECT_FALSE(phase->isKeypadEnabled());
    frames(1);
    EXPECT_EQ(running(), "LevelSelection");
}

TEST_F(Phase1Test, BackKeyLeadsToTheTreatmentSelectionWithoutSound) {
    open();
    // Sent straight to the dispatcher; one frame later the scene has changed, as with the button
    // but without its sound.
    engine::Director::instance().keypadDispatcher().dispatchBack();
    EXPECT_EQ(effects("other button.mp3"), 0u);
    frames(1);
    EXPECT_EQ(running(), "LevelSelection");
}

TEST_F(Phase1Test, NextButtonLeadsOnToTheSecondPhase) {
    expectNextButtonLeadsTo(ScreenId::Phase2);
}

}  // namespace
