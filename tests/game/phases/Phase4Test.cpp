/*
 * Plays the fourth phase with simulated touches, from the X-ray scan to the plaster. Dragging the
 * machine moves its window, eraser and probe along and cuts the film; the probe on the break finds
 * the bone, a tap mends it, the equipment leaves in stages, and a plaster can then be carried to
 * the leg. The stages must run in that order, so the plaster tests first call `mendBone()`.
 * Several tests follow the X-ray buzz by its effect id, since it has to stop on different
 * occasions.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "game/phases/PhaseTestSupport.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"
#include "phases/Phase4.h"
#include "screens/SettingButtons.h"

namespace {

using engine::Vec2;

using phasetest::expectNear;

constexpr Vec2 kParked{1000000, 1000000};
// Both menus go here while the machine or certain plasters are held. It is a different place from
// `kParked`, which is for pieces of the scene.
constexpr Vec2 kAway{100000000, 100000000};
constexpr Vec2 kWindow{590, 830};  // a point on the X-ray window at the start
// The break is where the probe must arrive and where the mending tap lands, while `kLeg` below is
// where a plaster is applied. They are just 3 apart on each axis but belong to different stages.
constexpr Vec2 kBreak{354, 333};
constexpr Vec2 kLeg{357, 336};
constexpr Vec2 kThumbs[] = {{120, 153}, {230, 153}, {380, 153}, {530, 153}, {670, 153}};

class Phase4Test : public phasetest::PhaseTest<Phase4, ScreenId::Phase4> {
protected:
    // Gives the id of the first recorded play of `file`, or 0 if it was not played. After a
    // restart it still returns the earlier id, so the tests use it where the buzz has started
    // once.
    unsigned idOf(const char* file) const {
        for (const auto& e : events.effects)
            if (e.file == file) return e.id;
        return 0;
    }
    // True when the overlay and both menus are away, compared exactly. It is not the opposite of
    // `controlsHome()`: with just one of the three moved, both return false, which is why the
    // plaster test asks both.
    bool controlsAway() const {
        return !phase->overlay()->isVisible() && phase->menuMenu()->getPosition() == kAway &&
               phase->nextMenu()->getPosition() == kAway;
    }
    bool controlsHome() const {
        return phase->overlay()->isVisible() && phase->menuMenu()->getPosition() == Vec2(90, 950) &&
               phase->nextMenu()->getPosition() == Vec2(90, 850);
    }
    /// Scan to the break, tap it and let the equipment leave.
    void mendBone() {
        // The probe runs 2 to the right of the machine, which follows the finger, so ending at x
        // 352 puts the probe on the break at 354.
        drag(kWindow, {kBreak.x - 2, kBreak.y}, 12);
        // A failed assertion in a helper leaves the helper and not the calling test, though the
        // failure is still recorded.
        ASSERT_EQ(phase->xrayState(), Phase4::kBoneFound);
        tap(kBreak.x, kBreak.y);
        // Covers the last stage of the departure, the parking of the film, which is done by 1.6 s
        // after the tap.
        seconds(1.6);
    }
};

// --- Build --------------------------------------------------------------------------------

struct Piece {
    // A pointer to the getter instead of the node, so the table can be a constant that exists
    // before any phase is opened.
    OVKImage* (Phase4::*node)() const;
    const char* image;
    Vec2 at;
    int z;
    bool visible;
};
// The eraser counts as visible from the start but waits at y 1000000, far from the picture, until
// a scan brings it in.
constexpr Piece kPieces[] = {
    {&Phase4::eraser, "Xray_black-part.png", {616, 1000000}, 7, true},
    {&Phase4::xrayWindow, "Xray_black-part.png", {590, 803}, 4, true},
    {&Phase4::skeleton, "Skeleton_Broken.png", {383, 557}, 8, false},
    {&Phase4::breakMarker, "Move_stethoscop_Touch.png", {354, 333}, 6, false},
    {&Phase4::machine, "Xray_x-ray-macine.png", {590, 830}, 11, true},
    {&Phase4::probe, "Move_stethoscop_Touch.png", {592, 830}, 11, false},
    {&Phase4::boneHighlight, "ph4_bone-1.png", {355, 309}, 8, false},
    {&Phase4::appliedPlaster, "Move_Plaster1.png", {357, 336}, 15, false},
};

TEST_F(Phase4Test, BuildsTheXrayPiecesThePlastersAndTheEmptyFilm) {
    ASSERT_NE(open(), nullptr);
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.image);
        // The getter is called on the current phase. The parentheses are required, because a call
        // binds tighter than `->*`.
        OVKImage* node = (phase->*piece.node)();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), phase);
        EXPECT_EQ(node->imageName(), piece.image);
        expectNear(node->getPosition(), piece.at);
        EXPECT_EQ(node->getZOrder(), piece.z);
        EXPECT_EQ(node->isVisible(), piece.visible);
    }
    EXPECT_EQ(phase->eraser()->getBlendFunc(), (engine::BlendFunc{0, 0x303}));
    // With the anchor a quarter of the way up, most of the window lies above its position. That is
    // why a touch at y 830 hits a window placed at 803.
    expectNear(phase->xrayWindow()->getAnchorPoint(), {0.5f, 0.25f}, 1e-6f);
    expectNear(phase->machine()->getAnchorPoint(), {0.6f, 0.05f}, 1e-6f);
    EXPECT_FLOAT_EQ(phase->breakMarker()->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(phase->probe()->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(phase->appliedPlaster()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(phase->appliedPlaster()->getScaleY(), 1.0f);

    engine::RenderTexture* film = phase->film();
    ASSERT_NE(film, nullptr);
    expectNear(film->getPosition(), {384, 512});
    EXPECT_EQ(film->getZOrder(), 9);
    EXPECT_EQ(film->getSprite()->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    EXPECT_EQ(film->pendingPassCount(), 0u);  // nothing drawn: the scene looks normal

    for (int i = 0; i < Phase4::kPlasters; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(phase->thumb(i), nullptr);
        // Files are numbered from 1 and indices from 0, so `thumb(2)` shows thumb_Plaster3.png.
        EXPECT_EQ(phase->thumb(i)->imageName(), "thumb_Plaster" + std::to_string(i + 1) + ".png");
        expectNear(phase->thumb(i)->getPosition(), kThumbs[i]);
        // The thumbs stay dimmed at 100 until the bone is mended, which raises them to 255.
        EXPECT_EQ(phase->thumb(i)->getOpacity(), 100);
        EXPECT_EQ(phase->thumb(i)->getZOrder(), 11);
        EXPECT_EQ(phase->movingPlaster(i)->imageName(),
                  "Move_Plaster" + std::to_string(i + 1) + ".png");
        expectNear(phase->movingPlaster(i)->getPosition(), kParked);
        EXPECT_EQ(phase->movingPlaster(i)->getZOrder(), 15);
    }
    // The hand has already moved for one frame: 30 units in 0.2 s at 60 frames a second is 2.5 a
    // frame, so y is 721.5. The tolerance of 5.1 further down leaves room for two such frames.
    expectNear(phase->hintHand()->getPosition(), {687, 724 - 30.0f / 0.2f / 60}, 0.05f);
    seconds(0.2);
    expectNear(phase->hintHand()->getPosition(), {687, 694}, 5.1f);
    EXPECT_EQ(phase->taskBurst()->getZOrder(), 30);
    EXPECT_EQ(phase->phaseBurst()->getZOrder(), 30);
    EXPECT_EQ(setting3, phase->overlay());
    EXPECT_EQ(events.call("sendScreen")->args, R"(["Pelvaro_Phase4"])");
}

TEST_F(Phase4Test, ThePatientComplainsOnceAfterThreeTenths) {
    // The count is read on both sides of the moment and again two seconds later, to catch a
    // repeat. The double space belongs to the file name; a slip there would still pass the check
    // for 0 and fail the check for 1.
    open();
    at(0.25);
    EXPECT_EQ(effects("ph4_i am having lots of  pain in my legs.ogg"), 0u);
    at(0.35);
    EXPECT_EQ(effects("ph4_i am having lots of  pain in my legs.ogg"), 1u);
    seconds(2);
    EXPECT_EQ(effects("ph4_i am having lots of  pain in my legs.ogg"), 1u);
}

// --- Scan ---------------------------------------------------------------------------------

TEST_F(Phase4Test, AScanMovesTheMachineWithItsWindowEraserAndProbeAndCutsTheFilm) {
    open();
    down(kWindow.x, kWindow.y);
    frames(1);
    EXPECT_EQ(phase->dragState(), Phase4::kXray);
    EXPECT_TRUE(controlsAway());
    EXPECT_EQ(effects("physical_Tap.ogg"), 1u);
    EXPECT_EQ(effects("ph4_xray time.ogg"), 1u);
    EXPECT_EQ(effects("ph4_x ray.ogg"), 1u);
    EXPECT_TRUE(phase->xraySoundPlaying());
    expectNear(phase->hintHand()->getPosition(), kParked);
    // The press alone reveals nothing; the skeleton appears and the film is cut with the first
    // move.
    EXPECT_FALSE(phase->skeleton()->isVisible());

    move(500, 600);
    frames(1);
    // The machine goes to the finger and the rest keep fixed offsets from it: the window (1, -27),
    // the eraser (1, 0) and the probe (2, 0).
    expectNear(phase->machine()->getPosition(), {500, 600});
    expectNear(phase->xrayWindow()->getPosition(), {501, 573});
    expectNear(phase->eraser()->getPosition(), {501, 600});
    expectNear(phase->probe()->getPosition(), {502, 600});
    EXPECT_TRUE(phase->skeleton()->isVisible());
    EXPECT_EQ(phase->skeleton()->getZOrder(), 7);
    EXPECT_EQ(phase->film()->pendingPassCount(), 2u);  // the cleared picture, then the hole

    move(450, 300);  // at or below 300: sideways only
    frames(1);
    // The height is kept from the last move above the limit, so y stays at 600 while x follows to
    // 450.
    expectNear(phase->machine()->getPosition(), {450, 600});
    expectNear(phase->xrayWindow()->getPosition(), {451, 573});
    expectNear(phase->eraser()->getPosition(), {451, 600});
    expectNear(phase->probe()->getPosition(), {452, 600});

    up(450, 300);
    frames(1);
    EXPECT_TRUE(controlsHome());
    EXPECT_FALSE(phase->xraySoundPlaying());
    ASSERT_EQ(events.effectStops.size(), 1u);
    EXPECT_EQ(events.effectStops[0], idOf("ph4_x ray.ogg"));
    // Lifting the finger does not end the X-ray drag state, and scanning resumes below from a
    // touch away from the window.
    EXPECT_EQ(phase->dragState(), Phase4::kXray);

    // Touching elsewhere still scans, without the buzz; the window again restarts it.
    drag({100, 900}, {400, 700}, 3);
    expectNear(phase->machine()->getPosition(), {400, 700});
    EXPECT_EQ(effects("ph4_x ray.ogg"), 1u);
    EXPECT_EQ(effects("physical_Tap.ogg"), 1u);
    // The window has travelled with the machine, so the touch point is taken from where it is now.
    // 40 above its position falls inside the picture because of the low anchor.
    const Vec2 window = phase->xrayWindow()->getPosition() + Vec2(0, 40);
    down(window.x, window.y);
    frames(1);
    EXPECT_EQ(effects("ph4_x ray.ogg"), 2u);
    EXPECT_EQ(effects("ph4_xray time.ogg"), 1u);
}

TEST_F(Phase4Test, TheProbeOnTheBreakFindsTheBoneAndTheMachineStaysPut) {
    open();
    // The finger is kept down to show that contact alone finds the bone and ends the drag.
    drag(kWindow, {kBreak.x - 2, kBreak.y}, 12, false);
    EXPECT_EQ(phase->xrayState(), Phase4::kBoneFound);
    EXPECT_EQ(phase->dragState(), Phase4::kNothing);
    EXPECT_EQ(effects("ph4_x-ray catch broken bone.ogg"), 1u);
    EXPECT_FALSE(phase->probe()->isVisible());
    EXPECT_FALSE(phase->breakMarker()->isVisible());
    EXPECT_TRUE(phase->boneHighlight()->isVisible());
    // The hand sways 10 to either side of (394, 293), so the first check accepts the whole swing.
    const Vec2 hand = kBreak + Vec2(40, -40);
    expectNear(phase->hintHand()->getPosition(), hand, 10.05f);
    seconds(0.2);
    // Crossing the 20 units in 0.2 s takes 12 frames of about 1.67 each, and 1.75 therefore allows
    // the hand to be one frame short of its turning point.
    expectNear(phase->hintHand()->getPosition(), hand - Vec2(10, 0), 1.75f);  // a frame's step
    seconds(0.2);
    expectNear(phase->hintHand()->getPosition(), hand + Vec2(10, 0), 1.75f);
    up(kBreak.x - 2, kBreak.y);
    frames(1);
    EXPECT_TRUE(phase->xraySoundPlaying());  // the buzz goes on until the equipment leaves
    EXPECT_TRUE(events.effectStops.empty());

    const Vec2 machine = phase->machine()->getPosition();
    // Once the bone is found a new drag must leave the machine where it is, and the thumbs do not
    // respond yet either.
    drag({100, 900}, {600, 700}, 3);  // no more scanning
    expectNear(phase->machine()->getPosition(), machine);
    down(kThumbs[0].x, kThumbs[0].y);  // the plasters wait for the mended bone
    frames(1);
    EXPECT_EQ(phase->dragState(), Phase4::kNothing);
    EXPECT_TRUE(phase->thumb(0)->isVisible());
}

TEST_F(Phase4Test, ATapOnTheBreakMendsItAndTheEquipmentLeavesASecondLater) {
    open();
    drag(kWindow, {kBreak.x - 2, kBreak.y}, 12);
    tap(kBreak.x, kBreak.y);
    EXPECT_EQ(phase->xrayState(), Phase4::kMended);
    EXPECT_EQ(phase->skeleton()->imageName(), "Skeleton_Fixed.png");
    EXPECT_FALSE(phase->boneHighlight()->isVisible());
    for (int i = 0; i < Phase4::kPlasters; ++i) EXPECT_EQ(phase->thumb(i)->getOpacity(), 255);
    EXPECT_EQ(effects("Partical_small.ogg"), 1u);
    expectNear(phase->taskBurst()->getPosition(), kBreak);
    expectNear(phase->hintHand()->getPosition(), kParked);
    EXPECT_TRUE(controlsHome());
    // Mending is not a counted treatment; the counter moves with the first plaster.
    EXPECT_EQ(phase->doneCount(), 0);

    // The departure is staged. By 1.05 s after the tap the line has played, the buzz has stopped
    // and the skeleton, marker, probe and highlight are parked; by 1.3 s the machine, window and
    // eraser have followed, and by 1.6 s the film.
    seconds(0.9);
    EXPECT_EQ(effects("ph4_can you choose plaster for me.ogg"), 0u);
    seconds(0.15);
    EXPECT_EQ(effects("ph4_can you choose plaster for me.ogg"), 1u);
    EXPECT_FALSE(phase->xraySoundPlaying());
    ASSERT_EQ(events.effectStops.size(), 1u);
    EXPECT_EQ(events.effectStops[0], idOf("ph4_x ray.ogg"));
    expectNear(phase->skeleton()->getPosition(), kParked);
    expectNear(phase->breakMarker()->getPosition(), kParked);
    expectNear(phase->probe()->getPosition(), kParked);
    expectNear(phase->boneHighlight()->getPosition(), kParked);
    // The film must still be in place at this point, since it is the last piece to go.
    EXPECT_FALSE(phase->film()->getPosition() == kParked);
    seconds(0.25);
    expectNear(phase->machine()->getPosition(), kParked);
    expectNear(phase->xrayWindow()->getPosition(), kParked);
    expectNear(phase->eraser()->getPosition(), kParked);
    EXPECT_TRUE(phase->eraser()->isVisible());
    seconds(0.3);
    expectNear(phase->film()->getPosition(), kParked);
}

TEST_F(Phase4Test, TheBuzzOfAFoundBoneStopsWhenTheBackKeyLeaves) {
    // A found bone keeps the buzz looping even after the finger is lifted, so leaving the screen
    // now has to end it without the usual release.
    open();
    drag(kWindow, {kBreak.x - 2, kBreak.y}, 12);
    ASSERT_TRUE(phase->xraySoundPlaying());
    ASSERT_TRUE(events.effectStops.empty());
    // Proves that the loop really runs under this id. Otherwise the final check would also pass
    // for a sound that had never started.
    ASSERT_TRUE(engine::AudioEngine::instance().isLoopPlaying(idOf("ph4_x ray.ogg")));
    engine::Director::instance().keypadDispatcher().dispatchBack();
    frames(2);
    EXPECT_EQ(running(), "LevelSelection");
    EXPECT_FALSE(engine::AudioEngine::instance().isLoopPlaying(idOf("ph4_x ray.ogg")));
}

// --- Plaster ------------------------------------------------------------------------------

TEST_F(Phase4Test, OnlyPlastersTwoAndThreeTakeTheControlsAwayWhileHeld) {
    // Indexed from 0, so the two true entries belong to plasters two and three.
    constexpr bool kHides[] = {false, true, true, false, false};
    open();
    mendBone();
    for (int i = 0; i < Phase4::kPlasters; ++i) {
        SCOPED_TRACE(i);
        down(kThumbs[i].x, kThumbs[i].y);
        frames(1);
        EXPECT_EQ(phase->dragState(), Phase4::kPlaster);
        EXPECT_EQ(phase->chosenPlaster(), i);
        EXPECT_EQ(controlsAway(), kHides[i]);
        EXPECT_EQ(controlsHome(), !kHides[i]);
        EXPECT_FALSE(phase->thumb(i)->isVisible());
        EXPECT_TRUE(phase->movingPlaster(i)->isVisible());
        expectNear(phase->movingPlaster(i)->getPosition(), kThumbs[i]);
        // The hand sways up to 20 around x 415 beside the leg and reaches 435 after 0.2 s, again
        // at about 1.67 a frame.
        expectNear(phase->hintHand()->getPosition(), {415, 309}, 20.05f);
        seconds(0.2);
        expectNear(phase->hintHand()->getPosition(), {435, 309}, 1.75f);  // a frame's step

        // Let go away from the leg: it flies back and the thumb reappears.
        move(600, 600);
        // The plaster is moved well clear of the leg before the release, so it has to return and
        // the phase must stay incomplete through all five rounds.
        frames(1);
        up(600, 600);
        frames(1);
        EXPECT_TRUE(controlsHome());
        EXPECT_EQ(phase->dragState(), Phase4::kNothing);
        expectNear(phase->hintHand()->getPosition(), kParked);
        seconds(0.25);
        EXPECT_FALSE(phase->movingPlaster(i)->isVisible());
        expectNear(phase->movingPlaster(i)->getPosition(), kParked);
        EXPECT_TRUE(phase->thumb(i)->isVisible());
        expectNear(phase->thumb(i)->getPosition(), kThumbs[i]);
    }
    EXPECT_FALSE(phase->isPhaseComplete());
    EXPECT_EQ(effects("ph4_plaster.ogg"), 0u);
}

TEST_F(Phase4Test, TheFirstPlasterOnTheLegCompletesOnceAndALaterOneOnlyReplacesIt) {
    open();
    mendBone();
    // Mending has already played this sound, so later counts are taken relative to this value.
    const size_t small = effects("Partical_small.ogg");
    // No lift here: the plaster is applied on contact, and all the checks down to the release run
    // with the finger still down.
    drag(kThumbs[2], kLeg, 10, false);
    EXPECT_TRUE(phase->isPhaseComplete());
    EXPECT_EQ(phase->doneCount(), 1);
    EXPECT_EQ(effects("Partical_large.ogg"), 1u);
    EXPECT_EQ(effects("main_more, shop button.ogg"), 1u);
    EXPECT_EQ(phase->overlay()->isOpen(), 1);
    expectNear(phase->phaseBurst()->getPosition(), {384, 512});
    EXPECT_EQ(effects("Partical_small.ogg"), small + 1);
    expectNear(phase->taskBurst()->getPosition(), kLeg);
    EXPECT_EQ(effects("ph4_gently.ogg"), 1u);
    EXPECT_EQ(effects("ph4_plaster.ogg"), 1u);
    EXPECT_TRUE(controlsHome());
    EXPECT_TRUE(phase->appliedPlaster()->isVisible());
    EXPECT_EQ(phase->appliedPlaster()->imageName(), "Move_Plaster3.png");
    EXPECT_EQ(phase->dragState(), Phase4::kNothing);
    expectNear(phase->movingPlaster(2)->getPosition(), kParked);
    // The used plaster's thumb is back at once, without the flight seen after a miss, while a copy
    // stays on the leg.
    EXPECT_TRUE(phase->thumb(2)->isVisible());
    expectNear(phase->thumb(2)->getPosition(), kThumbs[2]);
    expectNear(phase->hintHand()->getPosition(), kParked);
    up(kLeg.x, kLeg.y);
    frames(1);

    // A second plaster repeats the small burst and the plaster sound and swaps the image. The
    // large burst, the closing line and the counter must stay at 1, because the phase completes
    // once.
    drag(kThumbs[4], kLeg, 10);
    EXPECT_EQ(phase->appliedPlaster()->imageName(), "Move_Plaster5.png");
    EXPECT_EQ(effects("ph4_plaster.ogg"), 2u);
    EXPECT_EQ(effects("Partical_small.ogg"), small + 2);
    EXPECT_EQ(effects("Partical_large.ogg"), 1u);
    EXPECT_EQ(effects("main_more, shop button.ogg"), 1u);
    EXPECT_EQ(effects("ph4_gently.ogg"), 1u);
    EXPECT_EQ(phase->doneCount(), 1);
}

// Runs through the same base helper as the third phase's test, with the fifth phase as the screen
// to reach.
TEST_F(Phase4Test, NextButtonLeadsOnToTheFifthPhase) {
    expectNextButtonLeadsTo(ScreenId::Phase5);
}

}  // namespace
