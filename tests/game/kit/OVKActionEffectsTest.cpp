/*
 * Runs the numbered effects of OVKEntryAction on a node and samples its position or scale at
 * chosen frames. Effects 0 to 3 bring the node in from one screen away, 4 to 7 send it out, 8 and
 * 10 change its scale and 9 shakes it. An entry effect moves the node to its start inside the call
 * itself, before a frame has run. The expected values come from the offsets in kMoves and from
 * easing curves written out here, independently of the engine's own.
 */
#include "kit/OVKActionEffects.h"

#include <cmath>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"
#include "game/GameTestFixture.h"

namespace {

using engine::Vec2;
using gametest::GameTest;

// Compares both coordinates to within 0.01 and evaluates each argument once. The message has to be
// given, if only as "", because it is streamed after each check. The do-while makes the macro a
// single statement.
#define EXPECT_AT(actual, expected, ...)              \
    do {                                              \
        const Vec2 a_ = (actual), e_ = (expected);    \
        EXPECT_NEAR(a_.x, e_.x, 0.01) << __VA_ARGS__; \
        EXPECT_NEAR(a_.y, e_.y, 0.01) << __VA_ARGS__; \
    } while (0)

class OVKActionEffectsTest : public GameTest {
protected:
    // The node starts at `home`, and the tests give their expected positions as offsets from
    // there.
    void SetUp() override {
        GameTest::SetUp();
        engine::Scene* scene = runEmptyScene();
        node = engine::Node::create();
        node->setPosition(home);
        scene->addChild(node);
    }

    static constexpr Vec2 home{300, 400};
    engine::Node* node = nullptr;
};

struct MoveCase {
    int effect;
    Vec2 startOffset;  // where the node is right after the call, from home
    Vec2 endOffset;    // where it ends
};
// On the 768 x 1024 canvas one screen is (768, 1024).
constexpr MoveCase kMoves[] = {
    {0, {0, 1024}, {0, 0}}, {1, {0, -1024}, {0, 0}}, {2, {-768, 0}, {0, 0}}, {3, {768, 0}, {0, 0}},
    {4, {0, 0}, {0, 1024}}, {5, {0, 0}, {0, -1024}}, {6, {0, 0}, {-768, 0}}, {7, {0, 0}, {768, 0}},
};

// The third argument is the duration and the fourth the delay before the move. An entry effect
// already waits off screen during the delay; an exit effect waits at home.
TEST_F(OVKActionEffectsTest, MovesStartAndEndOneScreenAway) {
    for (const MoveCase& c : kMoves) {
        // The node is shared by all the cases. An action left over would go on moving it, and the
        // offsets count from where it stands at the call.
        node->stopAllActions();
        node->setPosition(home);
        ASSERT_NE(OVKActionEffects::OVKEntryAction(node, 0.5f, 0.25f, c.effect), nullptr);
        EXPECT_AT(node->getPosition(), home + c.startOffset, "effect " << c.effect);
        seconds(0.25);  // the delay: nothing moves yet
        EXPECT_AT(node->getPosition(), home + c.startOffset, "effect " << c.effect);
        frames(2);
        EXPECT_GT((node->getPosition() - (home + c.startOffset)).length(), 1)
            << "effect " << c.effect;
        // With the two frames above this makes 15 + 2 + 30 = 47 frames, or 0.783 s, just past the
        // 0.75 s of delay and move.
        seconds(0.5);
        EXPECT_AT(node->getPosition(), home + c.endOffset, "effect " << c.effect);
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << "effect " << c.effect;
    }
}

// The easing curves, written out: back overshoots by the usual 1.70158.
float backIn(float t) {
    // The curve first runs backwards: at t = 0.25 it gives 0.0625 × (0.675 − 1.702), about −0.064.
    constexpr float k = 1.70158f;
    return t * t * ((k + 1) * t - k);
}
float backOut(float t) {
    // The same curve turned around, so the overshoot comes near the end: at t = 0.5 it gives 1 +
    // 0.088 = 1.088.
    return 1 - backIn(1 - t);
}
float bounceOut(float t) {
    // Four parabolas, each touching 1 where it meets the next. At t = 0.5 the second one applies:
    // 7.5625 × 0.0455² + 0.75 = 0.7656.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return 7.5625f * std::pow(t - 1.5f / 2.75f, 2.0f) + 0.75f;
    if (t < 2.5f / 2.75f) return 7.5625f * std::pow(t - 2.25f / 2.75f, 2.0f) + 0.9375f;
    return 7.5625f * std::pow(t - 2.625f / 2.75f, 2.0f) + 0.984375f;
}

TEST_F(OVKActionEffectsTest, EachMoveFollowsItsEasing) {
    struct EaseCase {
        float (*ease)(float);
        float at;  // fraction of the duration sampled
    };
    // Back-out in, bounce-out from the right, back-in out.
    const EaseCase kEases[] = {{backOut, 0.5f}, {backOut, 0.5f}, {backOut, 0.5f}, {bounceOut, 0.5f},
                               {backIn, 0.25f}, {backIn, 0.5f},  {backIn, 0.5f},  {backIn, 0.75f}};
    constexpr float kDuration = 0.6f;
    for (const MoveCase& c : kMoves) {
        // The effect number is the index, so the rows of kEases have to stay in the order of the
        // effects.
        const EaseCase& e = kEases[c.effect];
        node->stopAllActions();
        node->setPosition(home);
        OVKActionEffects::OVKEntryAction(node, kDuration, c.effect);
        // The sample times fall on whole frames: 0.25, 0.5 and 0.75 of 0.6 s are 9, 18 and 27.
        // Rounding keeps a float just under one of these from losing a frame.
        frames(int(std::lround(e.at * kDuration * 60)));
        const Vec2 from = home + c.startOffset, to = home + c.endOffset;
        EXPECT_AT(node->getPosition(), from + (to - from) * e.ease(e.at), "effect " << c.effect);
    }
}

TEST_F(OVKActionEffectsTest, PressDipsToFourFifthsOfTheGridScale) {
    OVKActionEffects::OVKEntryAction(node, 0.1f, 0.1f, 8);
    // Six frames. The scale must still be untouched here; the next six take it down to the lowest
    // point.
    seconds(0.1);  // the delay
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    seconds(0.1);
    EXPECT_NEAR(node->getScaleX(), 0.8f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.8f, 1e-4);
}

TEST_F(OVKActionEffectsTest, DropWithNoDurationIsBackOnTheNextFrame) {
    // In this short form the one number is the effect, so this is effect 0 with no duration given.
    OVKActionEffects::OVKEntryAction(node, 0);
    frames(1);
    EXPECT_AT(node->getPosition(), home, "");
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(OVKActionEffectsTest, ShakeLastsSixteenMovesOfThirtyMilliseconds) {
    // Sixteen moves of 0.03 s make 0.48 s. Had the 5 s been used, the action would still be
    // running at frame 29.
    OVKActionEffects::OVKEntryAction(node, 5.0f, 9);  // the duration is not used
    frames(1);
    EXPECT_AT(node->getPosition(), home + Vec2(3, 3) * (1.0f / 1.8f), "");  // 1/60 s into 0.03 s
    frames(27);                                                             // 28 frames: 0.467 s
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);  // 29 frames: past 0.48 s
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_AT(node->getPosition(), home, "");
}

TEST_F(OVKActionEffectsTest, ShakeOnAShakingNodeEndsWhereItWasCaught) {
    OVKActionEffects::OVKEntryAction(node, 9);
    frames(4);  // into the second move, off home
    const Vec2 caught = node->getPosition();
    // Without this, a shake that had not yet moved the node would pass the test for nothing.
    ASSERT_NE(caught, home);
    node->stopAllActions();
    // The moves of a shake add up to zero, so the second one returns to its own start and knows
    // nothing of the first one's home.
    OVKActionEffects::OVKEntryAction(node, 9);
    seconds(0.48);
    EXPECT_AT(node->getPosition(), caught, "");
}

TEST_F(OVKActionEffectsTest, PressAndSquashEndAtTheGridScale) {
    for (int effect : {8, 10}) {
        // Starting from 0.3 shows that the end scale is absolute: an effect that went back to its
        // starting scale would end at 0.3.
        node->setScale(0.3f);
        OVKActionEffects::OVKEntryAction(node, 0.1f, effect);
        // 19 frames, just past three steps of 0.1 s.
        seconds(0.31);
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f) << "effect " << effect;
        EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f) << "effect " << effect;
    }
}

// Six frames take the node to each shape, so the scale is read just as a step ends: first
// narrower, then flatter.
TEST_F(OVKActionEffectsTest, SquashPassesThroughBothFlattenedShapes) {
    OVKActionEffects::OVKEntryAction(node, 0.1f, 10);
    seconds(0.1);
    EXPECT_NEAR(node->getScaleX(), 0.9f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4);
    seconds(0.1);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.9f, 1e-4);
}

TEST_F(OVKActionEffectsTest, OtherEffectsDoNothing) {
    // -1 and 11 lie just outside the valid 0 to 10. Such a number gives null and leaves the node
    // as it was.
    for (int effect : {-1, 11, 99}) {
        EXPECT_EQ(OVKActionEffects::OVKEntryAction(node, 0.5f, effect), nullptr);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        EXPECT_AT(node->getPosition(), home, "");
    }
}

}  // namespace
