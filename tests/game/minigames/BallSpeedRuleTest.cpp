/*
 * Checks the rule that turns a ball's speed into a damping choice and a relaunch flag, one table
 * row per speed.
 */
#include "minigames/BallSpeedRule.h"

#include <gtest/gtest.h>

namespace {

using Damping = BallSpeedRule::Damping;

struct SpeedCase {
    float speed;
    Damping damping;
    bool relaunch;
};
// Rows sit at 15 and 12 and 0.01 beside them, so swapping a strict comparison for an inclusive one
// fails.
constexpr SpeedCase kSpeeds[] = {
    {54.0f, Damping::Brake, false},  // just launched
    {15.01f, Damping::Brake, false},
    {15.0f, Damping::Keep, false},  // exactly cruising: nothing changes
    {14.99f, Damping::Free, false},
    {12.0f, Damping::Free, false},  // 12 itself is not below 12
    {11.99f, Damping::Free, true},
    {0.0f, Damping::Free, true},  // at rest
};

TEST(BallSpeedRule, BrakesAboveCruiseFreesBelowAndRelaunchesBelowTwelve) {
    for (const SpeedCase& c : kSpeeds) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        const BallSpeedRule rule = BallSpeedRule::forSpeed(c.speed);
        EXPECT_EQ(rule.damping, c.damping);
        EXPECT_EQ(rule.relaunch, c.relaunch);
    }
}

}  // namespace
