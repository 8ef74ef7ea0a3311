/*
 * Checks how MyContactListener keeps its list of touching fixture pairs while Box2D steps the
 * world and destroys bodies. The ball overlaps both boxes from the start, so one Step is enough to
 * fill the list with two records. The tests then step on or destroy a box and compare the list by
 * content, order and storage.
 */
#include "minigames/MyContactListener.h"

#include <gtest/gtest.h>

namespace {

// Two static boxes side by side and a ball dropped into the gap, touching both.
class ContactWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetContactListener(&listener);
        left = box(-1.0f, &leftFixture);
        right = box(1.0f, &rightFixture);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // The gap runs from -0.3 to 0.3, narrower than the ball's diameter of 1, so the ball
        // cannot fall through. This centre is about 0.32 from the box corners at (±0.3, 0.5),
        // inside the radius of 0.5.
        def.position.Set(0, 0.6f);
        ball = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        ballFixture = ball->CreateFixture(&circle, 1);
    }

    b2Body* box(float x, b2Fixture** fixture) {
        b2BodyDef def;
        def.position.Set(x, 0);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.7f, 0.5f);
        *fixture = body->CreateFixture(&shape, 0);
        return body;
    }

    // Declared before the world, so it is destroyed after the world that holds its address.
    MyContactListener listener;
    b2World world{b2Vec2(0, -10)};
    b2Body *left = nullptr, *right = nullptr, *ball = nullptr;
    b2Fixture *leftFixture = nullptr, *rightFixture = nullptr, *ballFixture = nullptr;
};

TEST_F(ContactWorld, RecordsEachTouchingPairWithThePolygonFirst) {
    world.Step(1.0f / 60, 8, 3);
    ASSERT_EQ(listener.contacts().size(), 2u);
    for (const MyContact& c : listener.contacts()) {
        EXPECT_EQ(c.fixtureB, ballFixture);
        EXPECT_TRUE(c.fixtureA == leftFixture || c.fixtureA == rightFixture);
    }
    EXPECT_NE(listener.contacts()[0], listener.contacts()[1]);
}

TEST_F(ContactWorld, DestroyingABodyRemovesItsRecordAndTheRestMoveUp) {
    world.Step(1.0f / 60, 8, 3);
    ASSERT_EQ(listener.contacts().size(), 2u);
    const MyContact second = listener.contacts()[1];
    // Destroying a body ends its contacts at once, with no further Step.
    world.DestroyBody(second.fixtureA == leftFixture ? right : left);
    ASSERT_EQ(listener.contacts().size(), 1u);
    EXPECT_EQ(listener.contacts()[0], second);
}

TEST_F(ContactWorld, EndContactRemovesOnlyTheFirstEqualRecord) {
    world.Step(1.0f / 60, 8, 3);
    ASSERT_EQ(listener.contacts().size(), 2u);
    const MyContact first = listener.contacts()[0];
    listener._contacts.push_back(first);  // a stale copy behind the live records
    // The list goes from {first, second, first} to {second, first}.
    world.DestroyBody(first.fixtureA == leftFixture ? left : right);
    ASSERT_EQ(listener.contacts().size(), 2u);
    EXPECT_EQ(listener.contacts()[1], first) << "the later copy stays";
}

TEST_F(ContactWorld, StartsWithRoomSoSteppingDoesNotGrowTheList) {
    EXPECT_GE(listener.contacts().capacity(), MyContactListener::kReserved);
    const auto* storage = listener.contacts().data();
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60, 8, 3);
    EXPECT_EQ(listener.contacts().data(), storage);
}

}  // namespace
