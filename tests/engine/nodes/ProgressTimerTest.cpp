/*
 * Checks how a progress bar turns midpoint, change rate and percentage into the part of its sprite
 * that shows, and how that part reaches the draw list. The fixture writes a 200 x 40 picture
 * before the test body runs, and makeBar wraps a new sprite of it in a timer. Geometry is read
 * straight from visibleRect; drawing is checked by adding the bar to the scene, having the
 * Director rebuild its list and reading the quads.
 */
#include "engine/EngineTestFixture.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TestAssets.h"
#include "engine/render/DrawList.h"

namespace {

using engine::ProgressTimer;
using engine::Rect;
using engine::Vec2;
using enginetest::EngineTest;

class ProgressTimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.png("bar.png", 200, 40);
    }
    ProgressTimer* makeBar() { return ProgressTimer::create(engine::Sprite::create("bar.png")); }
    enginetest::TempAssets assets;
};

struct BarCase {
    const char* what;
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;  // in the 200 × 40 content
};

TEST_F(ProgressTimerTest, ThePercentageUncoversTheBarFromTheMidpoint) {
    // An axis with rate 0 stays at full size; one with rate 1 shrinks to the percentage and keeps
    // its place relative to the midpoint. From the right at 25, the width is 200 * 0.25 = 50 and
    // the left edge is 1 * (200 - 50) = 150.
    const BarCase cases[] = {
        {"from the left", {0, 0.5f}, {1, 0}, 50, {0, 0, 100, 40}},
        {"from the right", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 40}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 40}},
        {"from the bottom", {0, 0}, {0, 1}, 75, {0, 0, 200, 30}},
        {"from the top", {0.5f, 1}, {0, 1}, 50, {0, 20, 200, 20}},
        {"both axes", {0, 0}, {1, 1}, 50, {0, 0, 100, 20}},
        {"full", {0, 0.5f}, {1, 0}, 100, {0, 0, 200, 40}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {0, 0, 0, 40}},
        {"clamped above", {0, 0.5f}, {1, 0}, 150, {0, 0, 200, 40}},
        {"clamped below", {0, 0.5f}, {1, 0}, -20, {0, 0, 0, 40}},
    };
    for (const BarCase& c : cases) {
        ProgressTimer* bar = makeBar();
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(bar->visibleRect(), c.shown) << c.what;
    }
}

TEST_F(ProgressTimerTest, AtHalfFromTheLeftItDrawsTheLeftHalfOfThePicture) {
    ProgressTimer* bar = makeBar();
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(300, 500);  // centred: content from (200, 480)
    scene->addChild(bar);
    engine::Director::instance().buildDrawList();
    const engine::DrawList& list = engine::Director::instance().drawList();
    ASSERT_EQ(list.quadCount(), 1u);
    const engine::Quad& q = list.quads()[0];
    EXPECT_FLOAT_EQ(q.bl.x, 200);
    EXPECT_FLOAT_EQ(q.bl.y, 480);
    EXPECT_FLOAT_EQ(q.tr.x, 300);
    EXPECT_FLOAT_EQ(q.tr.y, 520);
    EXPECT_FLOAT_EQ(q.bl.u, 0);
    EXPECT_FLOAT_EQ(q.bl.v, 1);
    // The picture is cut, not squeezed: half the width shows half the texels, so u ends at 0.5
    // where x ends at 300.
    EXPECT_FLOAT_EQ(q.tr.u, 0.5f);
    EXPECT_FLOAT_EQ(q.tr.v, 0);
    EXPECT_EQ(list.commands()[0].texture->name(), "bar.png");
    EXPECT_EQ(bar->imageName(), "bar.png");

    // At zero the bar adds no quad at all, rather than one without width.
    bar->setPercentage(0);
    engine::Director::instance().buildDrawList();
    EXPECT_EQ(engine::Director::instance().drawList().quadCount(), 0u);
}

TEST_F(ProgressTimerTest, ANullSpriteGivesNoTimer) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ProgressFromToRunsThePercentageOverItsDuration) {
    ProgressTimer* bar = makeBar();
    scene->addChild(bar);
    bar->runAction(engine::ProgressFromTo::create(1, 20, 80));
    frames(30);  // half way
    // Going from 20 to 80 in 60 frames is one point a frame, so the tolerance of 1.5 allows the
    // action to be one frame early or late.
    EXPECT_NEAR(bar->getPercentage(), 50, 1.5);
    frames(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);
}

}  // namespace
