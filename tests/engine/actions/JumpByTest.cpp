/*
 * Checks the height and landing point of jump actions, first by setting the progress by hand for
 * single points of the curve, then by running a whole jump through the director's frames.
 */
#include "ActionTestSupport.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"

namespace {

using namespace engine;
using enginetest::ActionTest;

struct HopCase {
    unsigned jumps;
    float t;
    float y;  // above the straight path, for height 50
};

TEST_F(ActionTest, JumpHopsAreParabolasOfTheGivenHeight) {
    const HopCase cases[] = {
        {1, 0.5f, 50}, {1, 0.25f, 37.5f}, {1, 0.75f, 37.5f},  {3, 1.0f / 6, 50},
        {3, 0.5f, 50}, {3, 1.0f / 3, 0},  {2, 0.125f, 37.5f},
    };
    for (const HopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps at " << c.t);
        RefPtr<JumpBy> jump = JumpBy::create(1, {0, 0}, 50, c.jumps);
        node->setPosition(10, 100);
        jump->startWithTarget(node);
        jump->update(c.t);
        EXPECT_NEAR(node->getPositionY(), 100 + c.y, 1e-3);
    }
}

TEST_F(ActionTest, JumpPeaksMidwayAndLandsExactlyOnTheEnd) {
    node->setPosition(10, 100);
    node->runAction(JumpTo::create(1, {250, 40}, 50, 1));
    frames(30);
    // Halfway along the line (130, 70), plus the full height.
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 120, 1e-3);
    // Counts from the set-up, so the 30 frames already run are included.
    EXPECT_EQ(runUntilIdle(node), 60u);
    EXPECT_EQ(node->getPosition(), Vec2(250, 40));
}

}  // namespace
