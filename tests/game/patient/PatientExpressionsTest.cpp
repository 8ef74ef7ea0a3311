/*
 * Plays the patient's faces on a real rig in an empty scene and samples the parts at chosen
 * moments. A face plays a sound, raises the rig's busy flag, moves layers and parts, and after a
 * fixed time returns to the resting face, after which blinking and breathing resume and the flag
 * drops. Most checks therefore depend on when they look: before the return, just after it, or once
 * all is at rest. Tests that loop over faces build a new scene for each round and reset the
 * director at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/screens/ScreenTestSupport.h"
#include "kit/OVKImage.h"
#include "patient/PatientExpressions.h"
#include "patient/PatientRig.h"

namespace {

using engine::Vec2;
using P = RigPart;

class PatientExpressionsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Installed after the base set-up, so nothing there can replace this recorder.
        engine::setTraceSink(&sounds);
    }
    void build(int patient, const RigTraits& rigTraits = kPhase1Rig,
               const ExpressionTraits& faceTraits = kPhase1Expressions) {
        engine::Scene* scene = runEmptyScene();
        host = engine::Layer::create();
        scene->addChild(host);
        // The order matters: the rig gets its parts, then their places, and only then do the faces
        // attach to it. The frame at the end lets the scene run once before a test starts a face.
        rig.fun_SetCharacter(host, rigTraits, patient);
        rig.fun_Character_Pos();
        faces.init(rig, faceTraits);
        frames(1);
    }
    Vec2 at(P p) const { return rig.part(p)->getPosition(); }
    // Distance from the part's rest position, in points within its layer. A tilt or dip of the
    // whole layer doesn't show here and is checked on the layer itself.
    Vec2 offset(P p) const { return at(p) - rig.home(p); }
    std::string image(P p) const { return rig.part(p)->imageName(); }
    std::string lastEffect() const {
        // Calling `back()` on an empty list is undefined, so silence is reported as an empty name.
        return sounds.effects.empty() ? std::string() : sounds.effects.back().file;
    }

    engine::Layer* host = nullptr;
    PatientRig rig;
    PatientExpressions faces;
    screentest::SoundRecorder sounds;
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The index is the value of the two lowest bits, so the order here must match the order in which
// the faces are picked.
constexpr const char* kIdleSounds[] = {"looking left side.ogg", "right side look.ogg",
                                       "3 cough.ogg", "sneeze.ogg"};

TEST_F(PatientExpressionsTest, RandomExpressionPicksByTheTwoLowestBits) {
    build(1);
    std::set<uint32_t> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::seedRandom(seed);
        // This draw is a preview. Seeding again with the same value makes the face's own first
        // draw repeat it, so `RandomExpression` must not draw anything before its pick.
        const uint32_t pick = engine::arc4random() & 3;
        engine::seedRandom(seed);
        // No time passes between the calls, so each face starts while the one before is still
        // under way. Only the sound is checked for that reason.
        faces.RandomExpression();
        EXPECT_EQ(lastEffect(), kIdleSounds[pick]) << "seed " << seed;
        seen.insert(pick);
    }
    EXPECT_EQ(seen.size(), 4u);  // every face came up
}

// --- Every face sets the busy flag and comes back ------------------------------------------

struct FaceCase {
    void (PatientExpressions::*start)();
    const char* sound;
    double length;  // until char1_NormalExpression
    bool stopsBreath;
};
// The first four are idle faces, which last 1.8 s and stop the breathing. The other four are
// reactions, which last 1.0 s and let it go on.
const FaceCase kFaces[] = {
    {&PatientExpressions::LeftEyeExpression_new, "looking left side.ogg", 1.8, true},
    {&PatientExpressions::RightEyeExpression_new, "right side look.ogg", 1.8, true},
    {&PatientExpressions::Cough_Expression_new, "3 cough.ogg", 1.8, true},
    {&PatientExpressions::CoughOnceExpression_new, "sneeze.ogg", 1.8, true},
    {&PatientExpressions::char1_LeftEyeCloseExpression, "Happy (3).ogg", 1.0, false},
    {&PatientExpressions::char1_WeiredExpression, "Happy (3).ogg", 1.0, false},
    {&PatientExpressions::char1_ConfusedExpression, "Happy (3).ogg", 1.0, false},
    {&PatientExpressions::char1_HappyExpression, "Happy (3).ogg", 1.0, false},
};

TEST_F(PatientExpressionsTest, EveryFaceIsBusyUntilItsReturnAndThenBreathesAndBlinksAgain) {
    for (const FaceCase& c : kFaces) {
        SCOPED_TRACE(c.sound);
        build(2);
        // Breathing has to be running first, or a count of zero on the body layer would not show
        // that the face stopped it.
        rig.fun_char1_breath();
        (faces.*c.start)();
        EXPECT_EQ(lastEffect(), c.sound);
        EXPECT_EQ(rig.busy(), 1);
        EXPECT_EQ(rig.bodyLayer()->numberOfRunningActions(), c.stopsBreath ? 0u : 1u);
        // The resting lips are picture 14. They must not show 0.05 s before the return and must
        // show 0.05 s after it, which pins the return to a tenth of a second.
        seconds(c.length - 0.05);
        EXPECT_NE(image(P::Lips), "ph1_char2_lips_14.png");
        seconds(0.1);
        EXPECT_EQ(image(P::Lips), "ph1_char2_lips_14.png");  // the return ran
        // The return doesn't clear the flag. It is still up 0.85 s after the return, while the
        // patient blinks, and is down by 1.05 s.
        EXPECT_EQ(rig.busy(), 1);
        seconds(0.8);
        EXPECT_EQ(rig.part(P::LidL)->numberOfRunningActions(), 1u);  // blinking again
        EXPECT_EQ(rig.busy(), 1);
        seconds(0.2);
        EXPECT_EQ(rig.busy(), 0);
        // One action on each of the three layers means breathing runs again and was not started
        // twice.
        for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()})
            EXPECT_EQ(layer->numberOfRunningActions(), 1u);
        engine::Director::instance().reset();
    }
}

TEST_F(PatientExpressionsTest, AFaceStartedBeforeTheLastReturnedKeepsTheEarlierReturnTime) {
    build(1);
    faces.char1_LeftEyeCloseExpression();
    seconds(0.5);
    faces.char1_WeiredExpression();
    // Counted from its own start, the second face would return at 1.5 s. The resting lips at 1.05
    // s show that the first face's timer still applies and cuts the second one short.
    seconds(0.55);  // 1.05 s after the first face: its return has run
    EXPECT_EQ(image(P::Lips), "ph1_char1_lips_14.png");
}

// --- Idle faces ---------------------------------------------------------------------------

TEST_F(PatientExpressionsTest, LeftGlanceTiltsTheHeadAndLooksLeft) {
    build(2);
    faces.LeftEyeExpression_new();
    // At 0.4 s the glance is at its full extent and is held there.
    seconds(0.4);
    EXPECT_NEAR(rig.headLayer()->getRotation(), 5, 0.01f);
    EXPECT_NEAR(rig.backLayer()->getRotation(), 5, 0.01f);
    expectNear(offset(P::BallL), {-10, 3});
    expectNear(offset(P::BallR), {-10, 3});
    expectNear(offset(P::Nose), {0, -2});
    expectNear(offset(P::WhiteR), {0, -2});
    expectNear(offset(P::Lips), {0, -4});
    EXPECT_EQ(image(P::LidL), "ph1_char2_eye_ani_L_1.png");
    EXPECT_EQ(image(P::Lips), "ph1_char2_lips_15.png");
    expectNear(offset(P::EarL), {0, 2});
    // At 1.6 s the head is upright again although the return comes only at 1.8 s, so the face
    // itself undoes the tilt.
    seconds(1.2);
    EXPECT_NEAR(rig.headLayer()->getRotation(), 0, 0.01f);
    EXPECT_FLOAT_EQ(rig.part(P::Face)->getScaleY(), 1);  // the first scene leaves the face be
}

TEST_F(PatientExpressionsTest, RightGlanceLooksRightWithSmallerEyes) {
    build(2);
    faces.RightEyeExpression_new();
    seconds(0.4);
    EXPECT_NEAR(rig.headLayer()->getRotation(), -5, 0.01f);
    expectNear(offset(P::BallL), {10, 4});
    expectNear(offset(P::BallR), {10, 3});
    // Only this glance checks the eyeball scale; the left one checks how far the eyes move.
    EXPECT_FLOAT_EQ(rig.part(P::BallL)->getScale(), 0.9f);
    expectNear(offset(P::WhiteL), {0, -2});
    expectNear(offset(P::WhiteR), {0, -1});
    expectNear(offset(P::Lips), {0, -3});
}

TEST_F(PatientExpressionsTest, CoughDipsTheHeadThreeTimesAndTheBodyAQuarterAsDeep) {
    build(1);
    faces.Cough_Expression_new();
    // The extremes start at 0, the rest height, so they record just the movement away from it.
    float headLowest = 0, bodyLowest = 0;
    std::string lastLips = image(P::Lips);
    int lipsChanges = 0;
    int headDips = 0;
    bool wasDown = false;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        headLowest = std::min(headLowest, rig.headLayer()->getPositionY());
        bodyLowest = std::min(bodyLowest, offset(P::Body).y);
        const bool down = rig.headLayer()->getPositionY() < -15;
        // A dip is counted when the head crosses -15 on the way down, not for each frame spent
        // below. Heights of -10, -16, -20 and -14 make one dip. The line must lie between rest and
        // the lowest point, -20.
        headDips += down && !wasDown;
        wasDown = down;
        if (image(P::Lips) != lastLips) {
            ++lipsChanges;
            lastLips = image(P::Lips);
            EXPECT_TRUE(lastLips == "ph1_char1_lips_8.png" || lastLips == "ph1_char1_lips_9.png");
        }
    }
    EXPECT_NEAR(headLowest, -20, 0.5f);
    // A quarter of the head's 20 points is 5.
    EXPECT_NEAR(bodyLowest, -5, 0.2f);
    EXPECT_EQ(headDips, 3);
    EXPECT_EQ(lipsChanges, 6);  // 8, 9 three times
    EXPECT_NEAR(rig.headLayer()->getPositionY(), 0, 0.01f);
    // The head is level again but the nose still sits 4 points low: the face is held after the
    // last dip, and the return hasn't run yet.
    expectNear(offset(P::Nose), {0, -4});
    EXPECT_EQ(image(P::LidR), "ph1_char1_eye_ani_R_15.png");
}

TEST_F(PatientExpressionsTest, SneezeThrowsTheHeadUpThenDown) {
    build(1);
    faces.CoughOnceExpression_new();
    float headHighest = 0, headLowest = 0, bodyHighest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        headHighest = std::max(headHighest, rig.headLayer()->getPositionY());
        headLowest = std::min(headLowest, rig.headLayer()->getPositionY());
        bodyHighest = std::max(bodyHighest, offset(P::Body).y);
    }
    EXPECT_NEAR(headHighest, 20, 0.5f);
    EXPECT_NEAR(headLowest, -20, 0.5f);
    // The body follows the upward throw less far than the head, 15 points against 20.
    EXPECT_NEAR(bodyHighest, 15, 0.5f);
    // The lips end on picture 8 here, whereas the cough ends on 9.
    EXPECT_EQ(image(P::Lips), "ph1_char1_lips_8.png");  // frames 9, 8
}

// --- Reactions ----------------------------------------------------------------------------

struct ReactionCase {
    void (PatientExpressions::*start)();
    float face;
    Vec2 nose, ear, hair, hair2, ball, browL, browR, white;
    const char *lips, *lidL, *lidR;
};
// The rows are filled by position, so they must follow the field order above: face scale, nose,
// ears, hair, second hair, eyeball, left brow, right brow, white, then the pictures. The names are
// fragments, so "lips_12" becomes "ph1_char2_lips_12.png" for patient 2.
const ReactionCase kReactions[] = {
    {&PatientExpressions::char1_LeftEyeCloseExpression,
     0.995f,
     {0, -10},
     {0, -10},
     {0, -2},
     {0, -2},
     {0, -7},
     {5, -5},
     {-5, -5},
     {0, 0},
     "lips_12",
     "L_1",
     "R_15"},
    {&PatientExpressions::char1_WeiredExpression,
     0.995f,
     {0, -4},
     {0, -7},
     {0, -10},
     {0, -10},
     {0, -7},
     {0, -5},
     {0, -5},
     {0, 0},
     "lips_13",
     "L_15",
     "R_15"},
    {&PatientExpressions::char1_HappyExpression,
     1.05f,
     {0, 3},
     {0, 5},
     {0, 5},
     {0, 10},
     {0, 5},
     {0, 15},
     {0, 15},
     {0, 5},
     "lips_17",
     "L_1",
     "R_1"},
};

TEST_F(PatientExpressionsTest, ReactionsMoveTheFaceByTheirValues) {
    for (const ReactionCase& c : kReactions) {
        SCOPED_TRACE(c.lips);
        build(2);
        (faces.*c.start)();
        seconds(0.7);  // every part has arrived; the return comes at 1.0
        EXPECT_NEAR(rig.part(P::Face)->getScaleY(), c.face, 1e-4f);
        expectNear(offset(P::Nose), c.nose);
        expectNear(offset(P::EarL), c.ear);
        expectNear(offset(P::EarR), c.ear);
        expectNear(offset(P::Hair), c.hair);
        expectNear(offset(P::Hair2), c.hair2);
        expectNear(offset(P::BallL), c.ball);
        expectNear(offset(P::BrowL), c.browL);
        expectNear(offset(P::BrowR), c.browR);
        expectNear(offset(P::WhiteL), c.white);
        // The lid moves together with the white of the eye, so both are held to the same value.
        expectNear(offset(P::LidR), c.white);
        expectNear(offset(P::Lips), {0, 0});  // hopped home
        EXPECT_EQ(image(P::Lips), std::string("ph1_char2_") + c.lips + ".png");
        EXPECT_EQ(image(P::LidL), std::string("ph1_char2_eye_ani_") + c.lidL + ".png");
        EXPECT_EQ(image(P::LidR), std::string("ph1_char2_eye_ani_") + c.lidR + ".png");
        engine::Director::instance().reset();
    }
}

TEST_F(PatientExpressionsTest, ConfusedEyesRollAndComeHome) {
    build(1);
    faces.char1_ConfusedExpression();
    // The samples fall at 0.2, 0.6 and 0.8 s, on three points of the roll. In the later two the
    // eyes differ by one point in height, so each eye has its own path.
    seconds(0.2);
    expectNear(offset(P::BallL), {-10, -5});
    expectNear(offset(P::BallR), {-10, -5});
    seconds(0.4);
    expectNear(offset(P::BallL), {-8, -8});
    expectNear(offset(P::BallR), {-8, -7});
    seconds(0.2);
    expectNear(offset(P::BallL), {10, -5});
    expectNear(offset(P::BallR), {10, -4});
    EXPECT_EQ(image(P::LidL), "ph1_char1_eye_ani_L_16.png");
    // This reaches 1.05 s, so the eyes must be home within 0.05 s of the return.
    seconds(0.25);  // the return at 1.0 s cuts the roll short
    expectNear(offset(P::BallL), {0, 0});
}

TEST_F(PatientExpressionsTest, ReturnPutsTheFaceScaleBackAfterABeam) {
    build(1);
    faces.char1_HappyExpression();
    seconds(0.5);
    ASSERT_NEAR(rig.part(P::Face)->getScaleY(), 1.05f, 1e-4f);
    // At 1.05 s the scale is already exactly 1, while the nose and brows are given until 1.45 s to
    // get home.
    seconds(0.55);
    EXPECT_FLOAT_EQ(rig.part(P::Face)->getScaleY(), 1);
    seconds(0.4);
    expectNear(offset(P::Nose), {0, 0});
    expectNear(offset(P::BrowL), {0, 0});
    EXPECT_EQ(image(P::LidL), "ph1_char1_eye_ani_L_5.png");
    EXPECT_EQ(image(P::BrowL), "ph1_char1_eyebrow_L_5.png");
}

TEST_F(PatientExpressionsTest, AfterEveryFaceEveryPartIsBackAtRest) {
    const P moving[] = {P::Body,  P::Face,   P::EarL,  P::EarR, P::Lips,   P::Nose,
                        P::LidL,  P::WhiteL, P::BallL, P::LidR, P::WhiteR, P::BallR,
                        P::BrowL, P::BrowR,  P::Hair,  P::Hair2};
    // Both sets of face values are played on the same first-scene rig, so the expected pictures
    // stay the same.
    for (const ExpressionTraits* traits : {&kPhase1Expressions, &kPhase2Expressions}) {
        for (const FaceCase& c : kFaces) {
            SCOPED_TRACE(c.sound);
            build(3, kPhase1Rig, *traits);
            (faces.*c.start)();
            // The moment is chosen with care: 1.8 + 1.1 = 2.9 s for an idle face. Earlier the
            // blink or the return may still be moving parts, and later the breath would move the
            // layers.
            seconds(c.length + 1.1);  // returned, blinked once, breathing in its first pause
            for (P p : moving) expectNear(offset(p), {0, 0});
            for (engine::Layer* layer : {rig.backLayer(), rig.bodyLayer(), rig.headLayer()}) {
                // A part can be at home within its layer while the layer itself is still shifted
                // or tilted, so both are checked.
                expectNear(layer->getPosition(), {0, 0});
                EXPECT_NEAR(layer->getRotation(), 0, 1e-3f);
            }
            for (P p : {P::Face, P::WhiteL, P::WhiteR, P::Lips, P::BallL, P::BallR}) {
                EXPECT_NEAR(rig.part(p)->getScaleX(), 1, 1e-4f);
                EXPECT_NEAR(rig.part(p)->getScaleY(), 1, 1e-4f);
            }
            EXPECT_EQ(image(P::Lips), "ph1_char3_lips_14.png");
            EXPECT_EQ(image(P::LidL), "ph1_char3_eye_ani_L_5.png");
            EXPECT_EQ(image(P::LidR), "ph1_char3_eye_ani_R_5.png");
            EXPECT_EQ(image(P::BrowL), "ph1_char3_eyebrow_L_5.png");
            EXPECT_EQ(image(P::BrowR), "ph1_char3_eyebrow_R_5.png");
            EXPECT_EQ(rig.busy(), 0);
            engine::Director::instance().reset();
        }
    }
}

// A window stretched unevenly (sx 2, sy 3) tells units (sy both ways), W-units (sx, sy) and
// plain points apart.
struct ShiftCase {
    void (PatientExpressions::*start)();
    double after;
    P part;
    Vec2 offset;  // screen points from home
};
// The same shift gives different results by kind. The left glance moves the eyeball by (-10, 3)
// units, which become (-30, 9) with 3 both ways. The confused look's (-10, -5) W-units become
// (-20, -15) with 2 across and 3 up. The cough's -4 for the nose stays -4, as points aren't
// scaled.
const ShiftCase kShifts[] = {
    {&PatientExpressions::LeftEyeExpression_new, 0.4, P::BallL, {-30, 9}},          // units
    {&PatientExpressions::LeftEyeExpression_new, 0.4, P::WhiteL, {0, -6}},          // units
    {&PatientExpressions::RightEyeExpression_new, 0.4, P::WhiteR, {0, -3}},         // units
    {&PatientExpressions::LeftEyeExpression_new, 0.4, P::EarR, {0, 6}},             // units
    {&PatientExpressions::Cough_Expression_new, 0.4, P::EarL, {0, -2}},             // points
    {&PatientExpressions::Cough_Expression_new, 0.4, P::LidR, {0, -2}},             // points
    {&PatientExpressions::Cough_Expression_new, 0.4, P::Nose, {0, -4}},             // points
    {&PatientExpressions::char1_LeftEyeCloseExpression, 0.7, P::BrowL, {10, -15}},  // W-units
    {&PatientExpressions::char1_LeftEyeCloseExpression, 0.7, P::BrowR, {-10, -15}},
    {&PatientExpressions::char1_LeftEyeCloseExpression, 0.7, P::EarL, {0, -30}},  // units
    {&PatientExpressions::char1_HappyExpression, 0.7, P::WhiteR, {0, 15}},        // units
    {&PatientExpressions::char1_HappyExpression, 0.7, P::LidL, {0, 15}},          // units
    {&PatientExpressions::char1_ConfusedExpression, 0.2, P::BallL, {-20, -15}},   // W-units
};

TEST_F(PatientExpressionsTest, ShiftsScaleWithTheWindowByTheirKind) {
    for (const ShiftCase& c : kShifts) {
        SCOPED_TRACE(int(c.part));
        // Set before the build, so the rig takes its factors from this size: 1536 wide gives 2 and
        // 3072 high gives 3. The two differ on purpose, since equal factors could not tell units
        // from W-units.
        engine::Director::instance().setDesignResolution({1536, 3072});
        build(1);
        ASSERT_FLOAT_EQ(rig.sx(), 2);
        ASSERT_FLOAT_EQ(rig.sy(), 3);
        (faces.*c.start)();
        seconds(c.after);
        expectNear(offset(c.part), c.offset);
        engine::Director::instance().reset();
    }
}

// --- What the later scenes add --------------------------------------------------------------

TEST_F(PatientExpressionsTest, LaterScenesStretchTheFaceInGlancesAndDipTheHairInSneezes) {
    build(3, kPhase2Rig, kPhase2Expressions);
    faces.LeftEyeExpression_new();
    seconds(0.25);
    // In the first scene this glance leaves the face scale at 1; here the later scene's values
    // stretch it to 1.03.
    EXPECT_NEAR(rig.part(P::Face)->getScaleY(), 1.03f, 1e-4f);
    // 0.25 + 1.8 = 2.05 s, past the return at 1.8 s, so the next face starts from an unstretched
    // face.
    seconds(1.8);  // returned
    EXPECT_FLOAT_EQ(rig.part(P::Face)->getScaleY(), 1);
    faces.RightEyeExpression_new();
    seconds(0.3);
    EXPECT_NEAR(rig.part(P::Face)->getScaleY(), 1.05f, 1e-4f);
    seconds(1.8);
    faces.CoughOnceExpression_new();
    seconds(0.25);
    expectNear(offset(P::Hair), {0, -3});
}

TEST_F(PatientExpressionsTest, EyeSceneFacesUseItsOwnPictures) {
    build(4, kPhase5Rig, kPhase5Expressions);
    faces.char1_WeiredExpression();
    seconds(0.4);
    // The picture numbers, 13 for the lips and 15 for the lid, are the same as for this reaction
    // in the first scene; only the prefix changes with the rig.
    EXPECT_EQ(image(P::Lips), "PE_char4_lips_13.png");
    EXPECT_EQ(image(P::LidL), "PE_char4_eye_ani_L_15.png");
}

}  // namespace
