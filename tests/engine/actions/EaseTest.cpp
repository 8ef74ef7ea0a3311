/*
 * Checks the easing actions in two ways: by running eased moves through the director's frames, and
 * by calling the curve function directly at known points. One table of named factories feeds both,
 * so each case builds a new ease around a new inner action. The frame tests look at end position,
 * duration and overshoot, while the curve tests need no node or scene.
 */
#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"

namespace {

using namespace engine;
using enginetest::ActionTest;

using EaseFactory = std::function<ActionEase*(ActionInterval*)>;

struct NamedEase {
    const char* name;
    EaseFactory make;
};

// Order matters: kCurves and the base-form test pick entries by index, so a new entry anywhere but
// at the end shifts them. The table must also stay above kCurves, which copies its factories
// during initialisation, and that runs in order of definition within a source file.
const NamedEase kEases[] = {
    {"In2", [](ActionInterval* a) { return EaseIn::create(a, 2); }},
    {"Out2", [](ActionInterval* a) { return EaseOut::create(a, 2); }},
    {"InOut2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
    {"ExpoIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
    {"ExpoOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
    {"ExpoInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
    {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
    {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
    {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
    {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
    {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
    {"Bounce", [](ActionInterval* a) { return EaseBounce::create(a); }},
    {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
    {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
    {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
    {"Elastic", [](ActionInterval* a) { return EaseElastic::create(a); }},
    {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
    {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
    {"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
};

TEST_F(ActionTest, EveryEasedMoveEndsExactlyOnTargetInTheSameFrame) {
    for (const NamedEase& e : kEases) {
        SCOPED_TRACE(e.name);
        ActionEase* ease = e.make(MoveTo::create(1, {123.4f, -56.7f}));
        // Compared exactly, not within a tolerance, because the position check below is exact too
        // and a curve ending slightly off 1 could miss the target.
        EXPECT_EQ(ease->ease(0), 0.0f);
        EXPECT_EQ(ease->ease(1), 1.0f);
        // The previous curve left the node on the target; moving it away makes each case travel
        // the whole path.
        node->setPosition(7, 9);
        node->runAction(ease);
        // The frame count runs on from the set-up, so without this start value the second curve
        // would read 120 instead of 60.
        const uint64_t start = framesRun();
        EXPECT_EQ(runUntilIdle(node) - start, 60u);
        EXPECT_EQ(node->getPosition(), Vec2(123.4f, -56.7f));
    }
}

struct CurveCase {
    const char* name;
    EaseFactory make;
    float at[3];  // f(0.25), f(0.5), f(0.75)
};

// Values worked out by hand from the curve definitions (overshoot s = 1.70158, in-out
// s × 1.525; elastic period 0.3, in-out 0.45).
const CurveCase kCurves[] = {
    {"In2", kEases[0].make, {0.0625f, 0.25f, 0.5625f}},
    {"Out2", kEases[1].make, {0.5f, 0.70710678f, 0.8660254f}},
    {"InOut2", kEases[2].make, {0.125f, 0.5f, 0.875f}},
    {"SineOut", kEases[7].make, {0.38268343f, 0.70710678f, 0.92387953f}},
    {"SineInOut", kEases[8].make, {0.14644661f, 0.5f, 0.85355339f}},
    {"BackIn", kEases[9].make, {-0.06413656f, -0.0876975f, 0.18259031f}},
    {"BackOut", kEases[10].make, {0.81740969f, 1.0876975f, 1.06413656f}},
    {"BackInOut", kEases[11].make, {-0.09968184f, 0.5f, 1.09968184f}},
    {"BounceIn", kEases[13].make, {0.02734375f, 0.234375f, 0.52734375f}},
    {"BounceOut", kEases[14].make, {0.47265625f, 0.765625f, 0.97265625f}},
    {"BounceInOut", kEases[15].make, {0.1171875f, 0.5f, 0.8828125f}},
    {"ElasticIn", kEases[17].make, {-0.00552427f, -0.015625f, 0.08838835f}},
    {"ElasticOut", kEases[18].make, {0.91161165f, 1.015625f, 1.00552427f}},
    {"ElasticInOut", kEases[19].make, {0.01196944f, 0.5f, 0.98803056f}},
};

// Samples each curve without running it on a node. For exponent 2, In2 at 0.25 gives 0.25² =
// 0.0625, while Out2 gives the square root, 0.5.
TEST(EaseCurveTest, KnownValuesAtQuarterHalfAndThreeQuarters) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        RefPtr<ActionEase> ease = c.make(DelayTime::create(1));
        EXPECT_NEAR(ease->ease(0.25f), c.at[0], 1e-5);
        EXPECT_NEAR(ease->ease(0.5f), c.at[1], 1e-5);
        EXPECT_NEAR(ease->ease(0.75f), c.at[2], 1e-5);
    }
    // No frames are run in this test, so it empties the autorelease pool itself; the RefPtr in the
    // loop kept each ease alive while it was sampled.
    AutoreleasePool::instance().drain();
}

TEST(EaseCurveTest, ElasticPeriodChangesTheCurveAndZeroMeansTheDefault) {
    // The sine of 7π/6 is −0.5, so the expected value is 1 − 0.015625 = 0.984375. The default
    // period of 0.3 gives 1.015625 at the same point, which shows that the argument is used.
    RefPtr<EaseElasticOut> ease = EaseElasticOut::create(DelayTime::create(1), 0.6f);
    // With period 0.6: 2^-5 · sin((0.5 − 0.15) · 2π/0.6) + 1 = 1 + 0.03125 · sin(7π/6).
    EXPECT_NEAR(ease->ease(0.5f), 0.984375f, 1e-5);
    ease->setPeriod(0);
    EXPECT_FLOAT_EQ(ease->getPeriod(), 0.3f);
    EXPECT_FLOAT_EQ(EaseElasticInOut::create(DelayTime::create(1))->getPeriod(), 0.45f);
    AutoreleasePool::instance().drain();
}

TEST_F(ActionTest, BounceAndElasticBaseFormsLeaveTheTimingUnchanged) {
    // Entries 12 and 16 are Bounce and Elastic, the forms without In or Out.
    for (const NamedEase* e : {&kEases[12], &kEases[16]}) {
        SCOPED_TRACE(e->name);
        Node* plain = Node::create();
        scene->addChild(plain);
        node->setPosition(0, 0);
        plain->runAction(MoveBy::create(0.5f, {90, 30}));
        node->runAction(e->make(MoveBy::create(0.5f, {90, 30})));
        // A move of 0.5 s takes 30 frames; the 31st also compares the two nodes once both moves
        // are over.
        for (int i = 0; i < 31; ++i) {
            frames(1);
            ASSERT_EQ(node->getPosition(), plain->getPosition()) << "frame " << i + 1;
        }
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        plain->removeFromParent();
    }
}

TEST_F(ActionTest, BackOutOvershootsBeforeSettling) {
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, {100, 0})));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, node->getPositionX());
    }
    // The peak lies at about 0.58 of the duration, between frames 17 and 18 of 30, so the highest
    // sampled position falls slightly short of it and needs the tolerance.
    EXPECT_NEAR(highest, 110, 0.2);  // the curve peaks near 1.1
    EXPECT_EQ(node->getPositionX(), 100);
}

}  // namespace
