/*
 * These tests load a patient rig onto a layer of a running scene, place its parts, and check where
 * they sit, how they follow a finger, and how they breathe and blink. Tables of expected values
 * drive the placement, layout and follow tests, while the animation tests step the clock and read
 * positions or picture names at chosen moments. The follow tests lean on the placement: each part
 * moves by an offset from its recorded home and glides back there. A busy flag in the rig gates
 * the follows, so a test that leaves it set would see no movement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "game/GameTestFixture.h"
#include "kit/OVKImage.h"
#include "patient/PatientRig.h"

namespace {

using engine::Vec2;

// Holds one rig and its host layer for the tests that need a single patient. The tests call
// build() first, because part() has nothing to return and host is null until then. Breathing is
// left off, so a test that needs it starts it itself, whereas the lids already blink after
// build().
class PatientRigTest : public gametest::GameTest {
protected:
    /// The rig of a scene for a patient, on a layer of a running scene.
    PatientRig& build(int patient, const RigTraits& traits = kPhase1Rig) {
        // The host joins the running scene before the rig is loaded, and loading comes before
        // placing, since fun_Character_Pos positions the sprites that fun_SetCharacter has
        // created.
        engine::Scene* scene = runEmptyScene();
        host = engine::Layer::create();
        scene->addChild(host);
        rig.fun_SetCharacter(host, traits, patient);
        rig.fun_Character_Pos();
        return rig;
    }
    // Dereferences the sprite, so it may only be asked for parts whose picture was loaded; a test
    // on a missing part goes through rig.part() and checks for null.
    Vec2 at(RigPart p) const { return rig.part(p)->getPosition(); }

    engine::Layer* host = nullptr;
    PatientRig rig;  // outlives the scene's timers: the fixture ends after TearDown
};

// Compares each axis by itself. The default tolerance of 0.01 is fine enough to tell neighbouring
// follow factors apart: over 100 units, 0.005 and 0.007 differ by 0.2.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// --- Placement ---------------------------------------------------------------------------

struct PlaceCase {
    const RigTraits* traits;
    int patient;
    RigPart part;
    Vec2 expected;
};
// The rows favour parts whose place changes with the patient or the scene, such as the left eye
// white at 733 for patient 2 but 732 for patient 3. A coordinate of 1000000 or 100000 lies far
// outside the 768 by 1024 layers, so the sprite exists but cannot be seen.
constexpr PlaceCase kPlaces[] = {
    {&kPhase1Rig, 1, RigPart::Body, {381, 455}},
    {&kPhase1Rig, 4, RigPart::Face, {376, 614}},
    {&kPhase1Rig, 2, RigPart::EarL, {302, 704}},
    {&kPhase1Rig, 3, RigPart::EarR, {449, 704}},
    {&kPhase1Rig, 1, RigPart::Lips, {378, 663}},
    {&kPhase1Rig, 1, RigPart::Nose, {380, 704}},
    {&kPhase1Rig, 2, RigPart::WhiteL, {341, 733}},
    {&kPhase1Rig, 3, RigPart::WhiteL, {341, 732}},
    {&kPhase1Rig, 4, RigPart::WhiteR, {414, 732}},
    {&kPhase1Rig, 1, RigPart::BallL, {343, 730}},
    {&kPhase1Rig, 3, RigPart::BallL, {341, 731}},
    {&kPhase1Rig, 2, RigPart::BallR, {412, 730}},
    {&kPhase1Rig, 4, RigPart::BallR, {414, 731}},
    {&kPhase1Rig, 1, RigPart::LidL, {341, 733}},
    {&kPhase1Rig, 4, RigPart::LidR, {414, 733}},
    {&kPhase1Rig, 2, RigPart::BrowL, {339, 750}},
    {&kPhase1Rig, 3, RigPart::BrowR, {416, 750}},
    {&kPhase1Rig, 1, RigPart::Hair, {380, 807}},
    {&kPhase1Rig, 2, RigPart::Hair, {383, 752}},
    {&kPhase1Rig, 3, RigPart::Hair, {381, 766}},
    {&kPhase1Rig, 4, RigPart::Hair, {379, 787}},
    {&kPhase1Rig, 1, RigPart::Hair2, {1000000, 1000000}},  // patient 1 has no back hair
    {&kPhase1Rig, 2, RigPart::Hair2, {387, 756}},
    {&kPhase1Rig, 3, RigPart::Hair2, {376, 724}},
    {&kPhase1Rig, 4, RigPart::Hair2, {379, 767}},
    {&kPhase1Rig, 1, RigPart::Cloth, {1000000, 1000000}},
    {&kPhase1Rig, 3, RigPart::Cloth, {0, 0}},       // never placed: the head layer's origin
    {&kPhase4Rig, 4, RigPart::WhiteL, {341, 733}},  // only the X-ray scene lifts them
    {&kPhase4Rig, 3, RigPart::WhiteR, {414, 732}},
    {&kPhase5Rig, 2, RigPart::Body, {401, 203}},
    {&kPhase5Rig, 1, RigPart::BrowR, {451, 598}},
    {&kPhase5Rig, 3, RigPart::BrowR, {442, 602}},
    {&kPhase5Rig, 1, RigPart::Hair2, {100000, 100000}},
    {&kPhase5Rig, 4, RigPart::Hair, {399, 629}},
};

TEST_F(PatientRigTest, PlacesEveryPatientAndRecordsTheHomes) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE("patient " + std::to_string(c.patient) + " part " +
                     std::to_string(int(c.part)));
        // A fresh rig for each row keeps the sprites and homes of one patient from reaching the
        // next.
        PatientRig fresh;
        engine::Layer* layer = engine::Layer::create();
        runEmptyScene()->addChild(layer);
        fresh.fun_SetCharacter(layer, *c.traits, c.patient);
        fresh.fun_Character_Pos();
        ASSERT_NE(fresh.part(c.part), nullptr);
        expectNear(fresh.part(c.part)->getPosition(), c.expected);
        // The home has to equal the placed position, because the follows add their offset to it
        // and glide back to it.
        expectNear(fresh.home(c.part), c.expected);
        engine::Director::instance().reset();  // drops the scene before `fresh` goes
    }
}

TEST_F(PatientRigTest, PatientOutsideTheFourPlacesNothing) {
    build(7);
    // Nothing could be loaded for patient 7 but the shared face and the cloth.
    ASSERT_NE(rig.part(RigPart::Face), nullptr);
    // The missing body shows that a picture that cannot be loaded leaves a null part, while the
    // face loads but stays at the origin with its home there too.
    EXPECT_EQ(rig.part(RigPart::Body), nullptr);
    expectNear(at(RigPart::Face), {0, 0});
    expectNear(rig.home(RigPart::Face), {0, 0});
}

TEST_F(PatientRigTest, ImagesFollowThePatientExceptTheSharedFaceAndCloth) {
    build(3);
    EXPECT_EQ(rig.part(RigPart::Body)->imageName(), "ph1_char3_body.png");
    EXPECT_EQ(rig.part(RigPart::Lips)->imageName(), "ph1_char3_lips_15.png");
    EXPECT_EQ(rig.part(RigPart::LidR)->imageName(), "ph1_char3_eye_ani_R_5.png");
    // The face carries char1 in its name even for patient 3, and the cloth no patient number at
    // all, so neither proves which patient was loaded.
    EXPECT_EQ(rig.part(RigPart::Face)->imageName(), "ph1_char1_face.png");
    EXPECT_EQ(rig.part(RigPart::Cloth)->imageName(), "char_cloth.png");
}

TEST_F(PatientRigTest, TheEyeSceneUsesItsOwnPicturesAndHasNoCloth) {
    build(2, kPhase5Rig);
    EXPECT_EQ(rig.part(RigPart::Face)->imageName(), "PE_char1_face.png");
    EXPECT_EQ(rig.part(RigPart::Hair)->imageName(), "PE_char2_hair.png");
    // A null cloth is the expected result for this scene, so code that runs for all traits has to
    // check the part before using it.
    EXPECT_EQ(rig.part(RigPart::Cloth), nullptr);
}

struct LayoutCase {
    RigPart part;
    int layerZ;  // which layer holds it, by the layer's z
    int z;
    Vec2 anchor;
    float scaleX;
};
// The ears are anchored at their inner edges, x = 1 on the left and x = 0 on the right, and the
// face at its bottom centre, so their coordinates in kPlaces name those points and not the middle
// of the picture. Only the hair is narrowed, to 0.95 of its width at full height.
constexpr LayoutCase kLayout[] = {
    {RigPart::Body, 5, 4, {0.5f, 0.5f}, 1},     {RigPart::Face, 6, 2, {0.5f, 0}, 1},
    {RigPart::EarL, 4, 1, {1, 0.5f}, 1},        {RigPart::EarR, 4, 1, {0, 0.5f}, 1},
    {RigPart::Lips, 6, 3, {0.5f, 0.5f}, 1},     {RigPart::LidL, 6, 5, {0.5f, 0.5f}, 1},
    {RigPart::BallR, 6, 4, {0.5f, 0.5f}, 1},    {RigPart::BrowL, 6, 5, {0.5f, 0.5f}, 1},
    {RigPart::Hair, 6, 7, {0.5f, 0.5f}, 0.95f}, {RigPart::Hair2, 4, 0, {0.5f, 0.5f}, 1},
    {RigPart::Cloth, 6, 10, {0.5f, 0.5f}, 1},
};

TEST_F(PatientRigTest, PartsSitOnTheirLayersWithTheirOrderAnchorAndScale) {
    build(2);
    EXPECT_EQ(rig.backLayer()->getZOrder(), 4);
    EXPECT_EQ(rig.bodyLayer()->getZOrder(), 5);
    EXPECT_EQ(rig.headLayer()->getZOrder(), 6);
    for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()}) {
        EXPECT_EQ(layer->getParent(), host);
        EXPECT_EQ(layer->getContentSize().width, 768);
        EXPECT_EQ(layer->getContentSize().height, 1024);
    }
    for (const LayoutCase& c : kLayout) {
        SCOPED_TRACE(int(c.part));
        OVKImage* sprite = rig.part(c.part);
        ASSERT_NE(sprite, nullptr);
        // The three layers have different z values, 4, 5 and 6, so the parent's z is enough to
        // tell which layer holds the part.
        EXPECT_EQ(sprite->getParent()->getZOrder(), c.layerZ);
        EXPECT_EQ(sprite->getZOrder(), c.z);
        EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, c.anchor.x);
        EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, c.anchor.y);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 1);
    }
}

// --- Follow ------------------------------------------------------------------------------

struct DeltaCase {
    Vec2 touch;
    engine::Size window;
    Vec2 expected;
};
// The reference point is half the width and 562/1024 of the height, so it scales with the window.
// At 768 by 1024 it is (384, 562), 50 above the centre; at 384 by 512 it is (192, 281), and the
// touch (384, 281) gives (192, 0).
constexpr DeltaCase kDeltas[] = {
    {{384, 562}, {768, 1024}, {0, 0}},  // the point the follows measure from
    {{0, 0}, {768, 1024}, {-384, -562}},
    {{768, 1024}, {768, 1024}, {384, 462}},
    {{384, 281}, {384, 512}, {192, 0}},  // half-size window: centre (192, 281)
};

TEST(PatientFollow, OffsetIsMeasuredFromAboveTheWindowCentre) {
    for (const DeltaCase& c : kDeltas)
        expectNear(PatientRig::followDelta(c.touch, c.window), c.expected);
}

struct FactorCase {
    const RigTraits* traits;
    int patient;
    float k;
};
// The factor is the share of the finger's offset that the eyeballs move: 200 units shift them 3 at
// 0.015 and 3.6 at 0.018. In the first scene it changes between patients 2 and 3.
constexpr FactorCase kFactors[] = {
    {&kPhase1Rig, 1, 0.015f}, {&kPhase1Rig, 2, 0.015f}, {&kPhase1Rig, 3, 0.018f},
    {&kPhase1Rig, 4, 0.018f}, {&kPhase2Rig, 2, 0.013f}, {&kPhase4Rig, 3, 0.018f},
    {&kPhase5Rig, 1, 0.015f}, {&kPhase5Rig, 4, 0.02f},
};

TEST(PatientFollow, EyeFactorDependsOnTheSceneAndThePatient) {
    for (const FactorCase& c : kFactors)
        EXPECT_FLOAT_EQ(PatientRig::eyeFollowFactor(*c.traits, c.patient), c.k) << c.patient;
}

TEST_F(PatientRigTest, EyeballsJumpTowardsTheFingerAndGlideBack) {
    build(3);
    const Vec2 touch{584, 162};  // d = (200, -400)
    rig.fun_EyeRotateStart(touch);
    // With the factor 0.018, d moves each ball by (3.6, -7.2), so the left one lands on (344.6,
    // 723.8). No frame runs in between, which shows that the start is a jump and not a glide.
    expectNear(at(RigPart::BallL), Vec2(341, 731) + Vec2(200, -400) * 0.018f);
    expectNear(at(RigPart::BallR), Vec2(414, 731) + Vec2(200, -400) * 0.018f);
    rig.fun_EyeRotateStop();
    seconds(0.1);
    EXPECT_GT(at(RigPart::BallL).x, 341.5f);  // still on its way
    // The way back is over after 0.21 s in all.
    seconds(0.11);
    expectNear(at(RigPart::BallL), {341, 731});
}

TEST_F(PatientRigTest, HeadLeansTowardsTheFingerWhileEarsAndBackHairMoveAway) {
    build(2);
    rig.fun_char1_breath();
    // For this d the head layer moves by (-2.84, 3), the face inside it by only (-0.284, 0.3), and
    // the ears the other way by (1.42, -1.5). The opposite signs give the head its depth.
    const Vec2 d{-284, 300};
    rig.fun_FaceRotateStart(Vec2(384, 562) + d);
    expectNear(rig.headLayer()->getPosition(), d * 0.01f);
    EXPECT_EQ(rig.headLayer()->numberOfRunningActions(), 0u);  // breathing stopped there
    expectNear(at(RigPart::Face), Vec2(376, 614) + d * 0.001f);
    expectNear(at(RigPart::Hair2), Vec2(387, 756) - d * 0.01f);
    expectNear(at(RigPart::EarL), Vec2(302, 704) - d * 0.005f);
    expectNear(at(RigPart::EarR), Vec2(449, 704) - d * 0.005f);
    rig.fun_FaceRotateStop();
    // The head layer is home after 1 s but the ears are not, so the parts have to be checked at
    // different times.
    seconds(1.0);
    expectNear(rig.headLayer()->getPosition(), {0, 0});
    EXPECT_NE(at(RigPart::EarL).x, 302);  // the ears take 1.5 s
    seconds(0.5);
    expectNear(at(RigPart::EarL), {302, 704});
    expectNear(at(RigPart::Hair2), {387, 756});
}

TEST_F(PatientRigTest, EarsLeanFurtherInTheEyeScene) {
    build(2, kPhase5Rig);
    // At 0.007 the ear moves 0.7 to the left; the 0.005 of the other scene would give 0.5 and miss
    // the tolerance.
    const Vec2 d{100, 0};
    rig.fun_FaceRotateStart(Vec2(384, 562) + d);
    expectNear(at(RigPart::EarL), Vec2(293, 535) - d * 0.007f);
}

TEST_F(PatientRigTest, FollowsDoNothingWhileBusy) {
    build(1);
    rig.setBusy(1);
    rig.fun_EyeRotateStart({0, 0});
    rig.fun_FaceRotateStart({0, 0});
    expectNear(at(RigPart::BallL), {343, 730});
    expectNear(rig.headLayer()->getPosition(), {0, 0});
    expectNear(at(RigPart::EarR), {449, 704});
    rig.setBusy(0);
    rig.fun_EyeRotateStart({0, 0});
    // The same touch now works: d.x is -384, and at 0.015 the ball moves 5.76 to the left of 343.
    // This proves that the flag, and not the touch point, held it back.
    EXPECT_LT(at(RigPart::BallL).x, 343);
}

// --- Breathing and blinking --------------------------------------------------------------

TEST_F(PatientRigTest, AllThreeLayersRiseSixUnitsAndSinkBackEveryBreath) {
    // A breath begins with a pause of 1.5 s at height 0, rises for 0.8 s to 6 and is back at 0 by
    // 3.8 s. All three layers are checked at each point, as a layer out of step would pull the
    // patient apart.
    build(1);
    rig.fun_char1_breath();
    seconds(1.5);
    for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()})
        EXPECT_NEAR(layer->getPositionY(), 0, 0.01f);
    seconds(0.8);
    for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()})
        EXPECT_NEAR(layer->getPositionY(), 6, 0.01f);
    seconds(1.5);
    for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()})
        EXPECT_NEAR(layer->getPositionY(), 0, 0.01f);
}

TEST_F(PatientRigTest, BreathingTwiceDoesNotStackLoops) {
    build(1);
    rig.fun_char1_breath();
    // Ten frames let the first loop get under way, so the second call meets a running action and
    // has to replace it rather than add to it.
    frames(10);
    rig.fun_char1_breath();
    for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()})
        EXPECT_EQ(layer->numberOfRunningActions(), 1u);
}

TEST_F(PatientRigTest, BreathStopPutsTheLayersBackMidBreathAndCancelsAPendingBreath) {
    build(1);
    rig.fun_char1_breath();
    // The rise starts at 1.5 s, so 0.4 s of its 0.8 s have passed.
    seconds(1.9);  // half-way up
    ASSERT_GT(rig.headLayer()->getPositionY(), 1);
    rig.scheduleBreath(0.5f);
    rig.fun_char1_breath_Stop();
    for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()}) {
        EXPECT_EQ(layer->getPosition().x, 0);
        EXPECT_EQ(layer->getPosition().y, 0);
        EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    }
    // The pending breath is a timer on the host under kBreathKey, which stopping the layers'
    // actions would not remove; the stop has to unschedule it as well.
    EXPECT_FALSE(engine::Director::instance().scheduler().isScheduled(
        host, std::string_view(PatientRig::kBreathKey)));
    // One second is longer than the 0.5 s delay, so a timer left alive would have started the
    // breath by now.
    seconds(1);
    EXPECT_EQ(rig.headLayer()->numberOfRunningActions(), 0u);
}

TEST_F(PatientRigTest, BreathStopAlsoPutsATiltedHeadUpright) {
    build(1);
    // The tilts are set directly, without any breath running, so the stop has to reset the
    // rotation whether or not it finds an action.
    rig.headLayer()->setRotation(3);
    rig.backLayer()->setRotation(-2);
    rig.fun_char1_breath_Stop();
    EXPECT_EQ(rig.headLayer()->getRotation(), 0);
    EXPECT_EQ(rig.backLayer()->getRotation(), 0);
}

TEST_F(PatientRigTest, ResetStateClearsTheBusyFlagAndBreathes) {
    build(1);
    // The flag is set first so that the reset has something to clear; a single action on the body
    // layer then shows that breathing began again.
    rig.setBusy(1);
    rig.fun_char1_ResetState();
    EXPECT_EQ(rig.busy(), 0);
    EXPECT_EQ(rig.bodyLayer()->numberOfRunningActions(), 1u);
}

// The lids run through frames 5..10..5, then rest 3 s, for ever.
TEST_F(PatientRigTest, BothEyesBlinkEveryFewSeconds) {
    build(2);
    std::set<std::string> firstBlink;
    // Going 5 to 10 and back shows eleven pictures, which twelve frames cover, so the set must
    // contain the shut lid and the last picture must be the open one.
    for (int i = 0; i < 12; ++i) {
        frames(1);
        firstBlink.insert(rig.part(RigPart::LidL)->imageName());
        // The first 20 characters are the name up to the frame number, so this checks the patient
        // and the side and ignores how far the lid has closed.
        EXPECT_EQ(rig.part(RigPart::LidR)->imageName().substr(0, 20), "ph1_char2_eye_ani_R_");
    }
    EXPECT_TRUE(firstBlink.count("ph1_char2_eye_ani_L_10.png"));  // shut once
    EXPECT_EQ(rig.part(RigPart::LidL)->imageName(), "ph1_char2_eye_ani_L_5.png");
    bool blinkedAgain = false;
    // The pause of 3 s is 180 frames; the 12 more leave time for the next blink to begin. The
    // limit of 180 - 15 allows for the part of the pause that the first loop has already used.
    for (int i = 0; i < 3 * 60 + 12; ++i) {
        frames(1);
        if (rig.part(RigPart::LidL)->imageName() != "ph1_char2_eye_ani_L_5.png") {
            blinkedAgain = true;
            EXPECT_GT(i, 3 * 60 - 15) << "blinked during the pause";
        }
    }
    EXPECT_TRUE(blinkedAgain);
}

TEST_F(PatientRigTest, EyeResumeRestartsOneBlinkLoopPerLid) {
    build(1);
    // Only the left lid is stopped, so the two calls below meet one idle lid and one still
    // blinking, and both must end with exactly one loop.
    rig.part(RigPart::LidL)->stopAllActions();
    rig.char1_fun_eyeResume();
    rig.char1_fun_eyeResume();
    EXPECT_EQ(rig.part(RigPart::LidL)->numberOfRunningActions(), 1u);
    EXPECT_EQ(rig.part(RigPart::LidR)->numberOfRunningActions(), 1u);
}

}  // namespace
