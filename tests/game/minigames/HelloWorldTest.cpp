/*
 * Plays the brick game through its real screen: a seed fixes the brick layout, touches go through
 * the director's queue, whole frames are stepped, and the results are read from Box2D bodies and
 * joints, sprites, sounds and saved settings. The seed has to be set before the screen is built,
 * because the layout is drawn during the build. A queued touch acts in the next frame, so frames
 * must run between a touch and its check. Positions are given in design points, velocities in
 * metres per second. Tests that build a game per case reset the director after each one, so the
 * next game starts without the old scene.
 */
#include "minigames/HelloWorld.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKImage.h"
#include "minigames/BrickLayout.h"

namespace {

using minigametest::MiniGameTest;

// Sprites are placed in points and bodies in metres; this one factor links the two, so expected
// values follow the game's own scale.
constexpr float kPPM = HelloWorld::kPointsPerMetre;

// For positions and lengths only: the velocities in these tests are already in metres per second
// and must not pass through here.
b2Vec2 metres(float x, float y) {
    return {x / kPPM, y / kPPM};
}

// The first seed whose two draws at the build give that layout.
uint64_t seedFor(BrickLayout::Kind kind) {
    // The search has no upper bound, so `kind` must be one of the three values that a remainder of
    // 3 can give. The first draw is thrown away because the build spends it on colours; the second
    // one picks the layout. On return the generator is two draws further on, so a caller has to
    // seed again with the result.
    for (uint64_t seed = 1;; ++seed) {
        engine::seedRandom(seed);
        engine::arc4random();
        if (BrickLayout::Kind(engine::arc4random() % 3) == kind) return seed;
    }
}

// Builds on the shared screen fixture with helpers that bring the game to a known point: built,
// launched, or with the ball placed by hand.
class HelloWorldTest : public MiniGameTest {
protected:
    /// The game past its help screen (as on a replay), not launched yet.
    HelloWorld* ready(BrickLayout::Kind kind = BrickLayout::kPyramid) {
        // Has to be set before `start`, which builds the screen and runs its first frame.
        HelloWorld_HelpOnce = 1;
        // Seeding again puts the generator back to the start of the sequence that `seedFor` has
        // just used up, so the build sees the same two draws.
        engine::seedRandom(seedFor(kind));
        return start<HelloWorld>(ScreenId::HelloWorld);
    }
    /// Launched by a tap beside the paddle.
    HelloWorld* launched(BrickLayout::Kind kind = BrickLayout::kPyramid) {
        // A null game is passed on untouched for the test's own ASSERT to report. The tap takes
        // two frames, so the ball has already moved when this returns.
        HelloWorld* game = ready(kind);
        if (game) tapAt(600, 600);
        return game;
    }
    // Changes the body alone; the sprite catches up in the next frame. Angle and spin are cleared
    // so that nothing from the launch affects the path that follows.
    static void placeBall(HelloWorld* game, engine::Vec2 at, b2Vec2 velocity) {
        b2Body* ball = game->ballBody();
        ball->SetTransform(metres(at.x, at.y), 0);
        ball->SetLinearVelocity(velocity);
        ball->SetAngularVelocity(0);
    }
    // The finger must be down already, and the move takes effect when the next frame runs.
    static void move(float x, float y) { queue(engine::TouchPhase::Moved, x, y); }
};

// Rebuilds the expected layout from the same two draws the game makes, then compares brick by
// brick: picture, tag, place, body and collision shape.
TEST_F(HelloWorldTest, BricksOnScreenFollowTheLayoutOfTheDraws) {
    // Indexed by layout kind: 112 bricks for the full wall, 43 for the pyramid, 60 for the two
    // blocks.
    const int kCounts[] = {112, 43, 60};
    for (BrickLayout::Kind kind :
         {BrickLayout::kFullWall, BrickLayout::kPyramid, BrickLayout::kTwoBlocks}) {
        SCOPED_TRACE(testing::Message() << "layout " << kind);
        // These two draws repeat what the build will take, colour first and layout second.
        // Swapping them would describe another wall. `ready` seeds again below, so drawing here
        // does not shift the game's own sequence.
        engine::seedRandom(seedFor(kind));
        const uint32_t colourDraw = engine::arc4random();
        const uint32_t layoutDraw = engine::arc4random();
        const BrickLayout expected = BrickLayout::make(colourDraw, layoutDraw, 1, 1);

        HelloWorld* game = ready(kind);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->layoutKind(), kind);
        ASSERT_EQ(game->brickCount(), kCounts[kind]);
        // The global count has to agree with the layout for each of the three kinds, also after an
        // earlier game in the same process.
        EXPECT_EQ(total_boxes, kCounts[kind]);
        for (int i = 0; i < game->brickCount(); ++i) {
            const BrickLayout::Brick& brick = expected.bricks[i];
            OVKImage* sprite = game->brick(i);
            ASSERT_NE(sprite, nullptr);
            char file[32];
            // One colour number gives both the picture's name and the sprite's tag; the tag later
            // selects the burst of the same colour.
            std::snprintf(file, sizeof file, "Arkanoid_Box%d.png", brick.colour);
            EXPECT_EQ(sprite->imageName(), file) << i;
            EXPECT_EQ(sprite->getTag(), brick.colour) << i;
            EXPECT_EQ(sprite->getZOrder(), 15);
            EXPECT_EQ(sprite->getPosition(), brick.position) << i;
            b2Body* body = game->brickBody(i);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetType(), b2_staticBody);
            EXPECT_NEAR(body->GetPosition().x, brick.position.x / kPPM, 1e-5);
            EXPECT_NEAR(body->GetPosition().y, brick.position.y / kPPM, 1e-5);
            const b2Fixture* fixture = body->GetFixtureList();
            // This is the fixture's own box, not the enlarged one Box2D keeps in its tree, so the
            // size can be compared closely. In points the shape is 39.1 wide and 25.5 high before
            // the skin is added.
            const b2AABB box = fixture->GetAABB(0);
            // 0.85 of the 46 x 30 picture, plus Box2D's skin on each side.
            EXPECT_NEAR(box.upperBound.x - box.lowerBound.x,
                        0.85f * 46 / kPPM + 2 * b2_polygonRadius, 1e-4);
            EXPECT_NEAR(box.upperBound.y - box.lowerBound.y,
                        0.85f * 30 / kPPM + 2 * b2_polygonRadius, 1e-4);
            // The ball's fixture is in group 1 as well. Box2D lets fixtures that share a positive
            // group collide whatever their category and mask bits say.
            EXPECT_EQ(fixture->GetFilterData().groupIndex, 1);
            // Box2D takes the larger restitution of two touching fixtures, so the ball's 1 makes
            // it bounce although bricks and walls have 0.
            EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0);
        }
        engine::Director::instance().reset();
    }
}

// Pins the physical set-up, as small changes in these numbers alter how the game plays without
// breaking anything visible at once.
TEST_F(HelloWorldTest, WorldBallPaddleAndWallsHaveTheirNumbers) {
    HelloWorld* game = ready();
    ASSERT_NE(game, nullptr);
    b2World* world = game->world();
    // Gravity is weak and points up and to the right, so a falling ball owes its fall to its own
    // speed and not to a pull downwards.
    EXPECT_EQ(world->GetGravity(), b2Vec2(0.1f, 0.1f));
    EXPECT_TRUE(world->GetContinuousPhysics());
    EXPECT_TRUE(world->GetAllowSleeping());

    b2Body* ball = game->ballBody();
    // A bullet is swept against moving bodies too, so a fast ball cannot pass through the dynamic
    // paddle between two steps.
    EXPECT_TRUE(ball->IsBullet());
    EXPECT_FALSE(ball->IsFixedRotation());
    EXPECT_NEAR(ball->GetPosition().x, 384 / kPPM, 1e-5);
    EXPECT_NEAR(ball->GetPosition().y, 207 / kPPM, 1e-5);
    // The start speed is already set while the ball waits; it stays in place because the world is
    // not stepped before the launch.
    EXPECT_EQ(ball->GetLinearVelocity(), b2Vec2(20, 20));
    EXPECT_FLOAT_EQ(ball->GetAngularVelocity(), 3);
    const b2Fixture* ballFixture = ball->GetFixtureList();
    // The circle is 0.9 of half the 36-point picture, which is 16.2 points.
    EXPECT_FLOAT_EQ(ballFixture->GetShape()->m_radius, 36.0f / 2 * 0.9f / kPPM);
    EXPECT_FLOAT_EQ(ballFixture->GetDensity(), 1);
    // Box2D mixes friction as a geometric mean, so a ball with 0 slides without friction along the
    // walls, whose own value is 0.2.
    EXPECT_FLOAT_EQ(ballFixture->GetFriction(), 0);
    EXPECT_FLOAT_EQ(ballFixture->GetRestitution(), 1);
    EXPECT_EQ(ballFixture->GetFilterData().groupIndex, 1);
    EXPECT_EQ(game->ball()->getTag(), HelloWorld::kBallTag);
    EXPECT_EQ(game->ball()->getZOrder(), 50);

    b2Body* paddle = game->paddleBody();
    // The paddle has to be dynamic: a mouse joint moves its second body by force, which a static
    // or kinematic body would ignore.
    EXPECT_EQ(paddle->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(paddle->GetLinearDamping(), 2);
    EXPECT_FLOAT_EQ(paddle->GetAngularDamping(), 2);
    EXPECT_NEAR(paddle->GetPosition().y, 100 / kPPM, 1e-5);
    const b2Fixture* paddleFixture = paddle->GetFixtureList();
    const auto* box = static_cast<const b2PolygonShape*>(paddleFixture->GetShape());
    EXPECT_NEAR(box->m_centroid.x, 0, 1e-5);
    // The box sits 1.5 m above the body's origin. With a half height of 1.2 m the bar reaches from
    // 0.3 to 2.7 m above it, which leaves the lower part of the picture without a shape.
    EXPECT_NEAR(box->m_centroid.y, 1.5f, 1e-5);
    // Extremes start beyond any real vertex, so the first vertex replaces them. The vertices are
    // local and carry no skin, unlike the brick boxes measured above.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int v = 0; v < box->m_count; ++v) {
        minX = std::min(minX, box->m_vertices[v].x);
        maxX = std::max(maxX, box->m_vertices[v].x);
        minY = std::min(minY, box->m_vertices[v].y);
        maxY = std::max(maxY, box->m_vertices[v].y);
    }
    EXPECT_NEAR(maxX - minX, 2 * 3.8f, 1e-5);
    EXPECT_NEAR(maxY - minY, 2 * 1.2f, 1e-5);
    // With 7.6 m by 2.4 m this density makes the paddle about 365 kg, far heavier than the ball,
    // so a hit hardly pushes it.
    EXPECT_FLOAT_EQ(paddleFixture->GetDensity(), 20);
    EXPECT_EQ(paddleFixture->GetFilterData().categoryBits, 1);
    EXPECT_EQ(paddleFixture->GetFilterData().maskBits, 0xFFFF);
    // Group 0 leaves the decision to the category and mask bits, and this mask accepts each
    // category.
    EXPECT_EQ(paddleFixture->GetFilterData().groupIndex, 0);

    int prismatic = 0;
    for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext()) {
        if (joint->GetType() != e_prismaticJoint) continue;
        ++prismatic;
        // The axis is given in body A's frame. With the paddle as A, (1, 0) is the bar's own
        // length, and the joint also keeps it from turning or rising.
        EXPECT_EQ(joint->GetBodyA(), paddle);
        EXPECT_TRUE(joint->GetCollideConnected());
        const auto* slide = static_cast<b2PrismaticJoint*>(joint);
        EXPECT_EQ(slide->GetLocalAxisA(), b2Vec2(1, 0));
        // Without limit or motor the paddle slides as far as a finger pulls it, even past the side
        // walls.
        EXPECT_FALSE(slide->IsLimitEnabled());
        EXPECT_FALSE(slide->IsMotorEnabled());
    }
    EXPECT_EQ(prismatic, 1);

    // Three edges: top at 890, the sides from the top down to 200; none at the bottom.
    struct Edge {
        // Ends in metres. The order counts: `a` is compared with the edge's first vertex and `b`
        // with its second.
        b2Vec2 a, b;
    };
    // The side walls start at 1024, above the top wall at 890, so they cross it and leave no gap
    // in the corners.
    const Edge kEdges[] = {{metres(1, 890), metres(768, 890)},
                           {metres(1, 1024), metres(1, 200)},
                           {metres(768, 1024), metres(768, 200)}};
    int edges = 0;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() != b2Shape::e_edge) continue;
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
            EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
            bool known = false;
            // Squared distances are compared, so 1e-8 allows each end to be a tenth of a
            // millimetre off.
            for (const Edge& e : kEdges)
                known |= b2DistanceSquared(edge->m_vertex1, e.a) < 1e-8f &&
                         b2DistanceSquared(edge->m_vertex2, e.b) < 1e-8f;
            EXPECT_TRUE(known) << "edge " << edges;
            ++edges;
        }
    }
    EXPECT_EQ(edges, 3);
}

TEST_F(HelloWorldTest, BallWaitsForTheFirstTouchWhichLaunchesItOnce) {
    HelloWorld* game = ready();
    ASSERT_NE(game, nullptr);
    frames(60);
    EXPECT_FALSE(game->isLaunched());
    EXPECT_EQ(game->ball()->getPosition(), engine::Vec2(384, 207)) << "the world has not stepped";
    EXPECT_TRUE(game->frame().helpLabel(0)->isVisible());

    queue(engine::TouchPhase::Began, 600, 600);
    frames(1);
    EXPECT_TRUE(game->isLaunched());
    EXPECT_FALSE(game->frame().helpLabel(0)->isVisible());
    const float mass = game->ballBody()->GetMass();
    // The launch is an impulse of 15 on each axis, and an impulse changes speed by itself divided
    // by mass. The tolerance leaves room for one frame of gravity.
    EXPECT_NEAR(game->ballBody()->GetLinearVelocity().x, 20 + 15 / mass, 0.01f);
    EXPECT_NEAR(game->ballBody()->GetLinearVelocity().y, 20 + 15 / mass, 0.01f);
    queue(engine::TouchPhase::Ended, 600, 600);
    frames(5);
    EXPECT_NE(game->ball()->getPosition(), engine::Vec2(384, 207)) << "stepping every frame";

    const b2Vec2 before = game->ballBody()->GetLinearVelocity();
    queue(engine::TouchPhase::Began, 600, 600);
    frames(1);
    // Another impulse would add 15 / mass again. Lengths are compared, not components, so a change
    // of direction does not matter.
    EXPECT_LT(game->ballBody()->GetLinearVelocity().Length(), before.Length())
        << "no second impulse; the brake works";
}

// One drag: where the finger goes down and ends, whether it catches the paddle, and the x at which
// the paddle comes to rest.
struct DragCase {
    const char* what;
    engine::Vec2 down, to;
    bool grabs;
    float endX;
};
// The second row shows that the centre goes to the finger and keeps no offset: grabbed at 500 with
// the centre at 384, a drag to 600 ends at 600, not at 484. Where nothing is grabbed, the paddle
// stays at its starting 384.
const DragCase kDrags[] = {
    {"on the paddle's bar", {384, 150}, {200, 300}, true, 200},
    {"on the bar's right end", {500, 120}, {600, 150}, true, 600},
    {"beside the bar", {600, 150}, {300, 150}, false, 384},
    {"on the picture's clear part under the bar", {384, 95}, {200, 95}, false, 384},
};

TEST_F(HelloWorldTest, OnlyATouchOnThePaddleDragsItAndOnlySideways) {
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.what);
        HelloWorld* game = launched();
        ASSERT_NE(game, nullptr);
        // A disabled body neither moves nor collides, so the ball can't strike the paddle or be
        // lost and end the game during the drag.
        game->ballBody()->SetEnabled(false);  // out of the way
        queue(engine::TouchPhase::Began, c.down.x, c.down.y);
        frames(1);
        EXPECT_EQ(game->mouseJoint() != nullptr, c.grabs);
        // Twenty small moves stand for a real finger. In the first row each is 9.2 points to the
        // left and 7.5 up, and the height must leave no trace on the paddle.
        for (int step = 1; step <= 20; ++step) {
            const float t = step / 20.0f;
            move(c.down.x + (c.to.x - c.down.x) * t, c.down.y + (c.to.y - c.down.y) * t);
            frames(1);
        }
        frames(20);
        EXPECT_NEAR(game->paddle()->getPositionX(), c.endX, 2.0f);
        EXPECT_NEAR(game->paddle()->getPositionY(), 100, 0.05f) << "never vertically";
        queue(engine::TouchPhase::Ended, c.to.x, c.to.y);
        frames(1);
        EXPECT_EQ(game->mouseJoint(), nullptr);
        // Letting go has to stop the paddle at once; its damping of 2 alone would let it glide on.
        EXPECT_LT(game->paddleBody()->GetLinearVelocity().Length(), 0.05f);
        engine::Director::instance().reset();
    }
}

TEST_F(HelloWorldTest, ASecondFingerOnThePaddleLeavesNoJointBehind) {
    HelloWorld* game = launched();
    ASSERT_NE(game, nullptr);
    game->ballBody()->SetEnabled(false);
    queue(engine::TouchPhase::Began, 384, 150, 1);
    // Both fingers land before one frame runs, so the second touch arrives while the first already
    // holds the paddle.
    queue(engine::TouchPhase::Began, 420, 150, 2);
    frames(1);
    queue(engine::TouchPhase::Ended, 384, 150, 1);
    frames(1);
    // The world's own list is searched, since a joint the game has lost track of would still be
    // there, pulling on the paddle.
    int mouseJoints = 0;
    for (b2Joint* j = game->world()->GetJointList(); j; j = j->GetNext())
        mouseJoints += j->GetType() == e_mouseJoint;
    EXPECT_EQ(mouseJoints, 0);
    EXPECT_EQ(game->mouseJoint(), nullptr);
}

// The drag holds the paddle's centre of mass to the finger from the anchor, the bodies
// colliding, with a million newtons per kilogram at 10000 Hz and damping ratio 0.1; a
// cancelled touch lets go as a lifted finger does, stopping the paddle.
TEST_F(HelloWorldTest, PaddleDragJointHasItsNumbersAndACancelLetsGoAsAReleaseDoes) {
    HelloWorld* game = launched();
    ASSERT_NE(game, nullptr);
    game->ballBody()->SetEnabled(false);
    queue(engine::TouchPhase::Began, 384, 150);
    frames(1);
    b2MouseJoint* joint = game->mouseJoint();
    ASSERT_NE(joint, nullptr);
    b2Body* paddle = game->paddleBody();
    EXPECT_EQ(joint->GetBodyA()->GetType(), b2_staticBody);
    EXPECT_EQ(joint->GetBodyB(), paddle);
    EXPECT_TRUE(joint->GetCollideConnected());
    // No move has been sent yet, so the target is still the anchor: the centre of mass, not the
    // touched point.
    EXPECT_NEAR(joint->GetTarget().x, paddle->GetWorldCenter().x, 1e-5);
    EXPECT_NEAR(joint->GetTarget().y, paddle->GetWorldCenter().y, 1e-5);
    const float mass = paddle->GetMass();
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 1000000 * mass);
    // Angular frequency in radians per second. The two lines below are the usual spring formulas,
    // m·ω² and 2·m·ζ·ω; the paddle's mass alone counts because the other body is static.
    const float omega = 2 * b2_pi * 10000;
    EXPECT_FLOAT_EQ(joint->GetStiffness(), mass * omega * omega);
    EXPECT_FLOAT_EQ(joint->GetDamping(), 2 * mass * 0.1f * omega);

    // Four jumps of 50 points, to 350, 300, 250 and 200, give the paddle speed, so that the stop
    // after the cancel means something.
    for (float x = 350; x >= 200; x -= 50) {
        move(x, 150);
        frames(1);
    }
    queue(engine::TouchPhase::Cancelled, 200, 150);
    frames(1);
    EXPECT_EQ(game->mouseJoint(), nullptr);
    int mouseJoints = 0;
    for (b2Joint* j = game->world()->GetJointList(); j; j = j->GetNext())
        mouseJoints += j->GetType() == e_mouseJoint;
    EXPECT_EQ(mouseJoints, 0);
    EXPECT_NEAR(paddle->GetLinearVelocity().x, 0, 0.01) << "the paddle slides on";
}

// "Tap to play" pulses for ever: to s in 0.5 s, then to 1.2·s in 0.3 s.
TEST_F(HelloWorldTest, TapToPlayPromptPulses) {
    HelloWorld* game = ready();
    ASSERT_NE(game, nullptr);
    const engine::Label* prompt = game->frame().helpLabel(0);
    ASSERT_NE(prompt, nullptr);
    struct Beat {
        // At 60 frames a second, 30 frames are the 0.5 s part and 18 the 0.3 s part: 30, 48, 78,
        // 96, 126.
        int frame;  // since the build
        float scale;
    };
    constexpr Beat kBeats[] = {{30, 1.0f}, {48, 1.2f}, {78, 1.0f}, {96, 1.2f}, {126, 1.0f}};
    int at = 1;  // `ready` ran one frame
    for (const Beat& beat : kBeats) {
        // Only the difference is run, since frames add up: 29 first, then 18, 30, 18 and 30.
        frames(beat.frame - at);
        at = beat.frame;
        EXPECT_NEAR(prompt->getScale(), beat.scale, 0.02f) << "frame " << beat.frame;
    }
}

TEST_F(HelloWorldTest, SlowBallIsSentOffUpAndToTheRight) {
    HelloWorld* game = launched();
    ASSERT_NE(game, nullptr);
    placeBall(game, {384, 420}, b2Vec2(3, 0));
    frames(1);
    // Exact equality works because the velocity is set outright; a pull or brake applied later in
    // that frame would show here.
    EXPECT_EQ(game->ballBody()->GetLinearVelocity(), b2Vec2(15, 15));
    EXPECT_FLOAT_EQ(game->ballBody()->GetLinearDamping(), 0);
    frames(1);
    // 15 on both axes is a speed of about 21.2 m/s, so the frame after the push already turns the
    // brake on.
    EXPECT_FLOAT_EQ(game->ballBody()->GetLinearDamping(), 2.0f) << "21 m/s is above cruise";
    EXPECT_FLOAT_EQ(game->ballBody()->GetAngularDamping(), 1.2f);
}

TEST_F(HelloWorldTest, SpritesFollowTheirBodies) {
    HelloWorld* game = launched();
    ASSERT_NE(game, nullptr);
    // Given a spin so that the rotation check has an angle other than zero to compare.
    game->ballBody()->SetAngularVelocity(2);
    frames(10);
    const b2Vec2 at = game->ballBody()->GetPosition();
    EXPECT_NEAR(game->ball()->getPositionX(), at.x * kPPM, 1e-3);
    EXPECT_NEAR(game->ball()->getPositionY(), at.y * kPPM, 1e-3);
    // The angle is turned from radians into degrees with its sign kept.
    EXPECT_NEAR(game->ball()->getRotation(), game->ballBody()->GetAngle() * 57.29578f, 1e-3);
    EXPECT_NE(game->ball()->getRotation(), 0);
}

TEST_F(HelloWorldTest, BallOnThePaddlePlaysItsSoundAndBouncesUp) {
    HelloWorld* game = launched();
    ASSERT_NE(game, nullptr);
    placeBall(game, {384, 215}, b2Vec2(0, -14));
    // Forgets the sounds of the launch, so that the count belongs to this bounce.
    events.effects.clear();
    frames(10);
    EXPECT_GE(events.effectsOf("ball hit baar.ogg"), 1u);
    EXPECT_GT(game->ballBody()->GetLinearVelocity().y, 0);
}

// One way out of the field, with a start speed in metres per second and whether the game must be
// lost.
struct LeaveCase {
    const char* what;
    engine::Vec2 at;
    b2Vec2 velocity;
    bool lost;
};
// The side walls end at y = 200, so a ball at 150 leaves sideways while the same speed at 400
// meets the wall and returns.
const LeaveCase kLeaves[] = {
    {"below the field", {384, -20}, {0, -14}, true},
    {"sideways to the right under the wall's end", {700, 150}, {14, 0}, true},
    {"sideways to the left under the wall's end", {60, 150}, {-14, 0}, true},
    {"against the right wall above 200", {700, 400}, {14, 0}, false},
};

TEST_F(HelloWorldTest, ABallLeavingTheFieldLoses) {
    for (const LeaveCase& c : kLeaves) {
        SCOPED_TRACE(c.what);
        HelloWorld* game = launched();
        ASSERT_NE(game, nullptr);
        placeBall(game, c.at, c.velocity);
        events.effects.clear();
        seconds(1);
        // Exactly one: a loss noticed again in later frames would play the sound more than once.
        const bool lost = events.effectsOf("level fail.ogg") == 1;
        EXPECT_EQ(lost, c.lost);
        if (c.lost) {
            EXPECT_TRUE(events.playedInOrder({"ball missed by bar.ogg", "level fail.ogg"}));
            EXPECT_FLOAT_EQ(game->frame().boardNode(MiniGameFrame::kBoardBox)->getScale(), 1);
            // The default of -1 tells a stored best of 0 apart from no stored value.
            EXPECT_EQ(engine::Settings::instance().getInteger("Best_Arknoid", -1), 0);
            const engine::Vec2 frozen = game->ball()->getPosition();
            frames(10);
            EXPECT_EQ(game->ball()->getPosition(), frozen) << "the update stopped";
        } else {
            EXPECT_LT(game->ballBody()->GetLinearVelocity().x, 0) << "bounced";
        }
        engine::Director::instance().reset();
    }
}

// A start from which the ball has little or no vertical speed.
struct LevelCase {
    const char* what;
    engine::Vec2 at;
    b2Vec2 velocity;
};
// The first two rise slower than 1 m/s, Box2D's usual limit under which a contact does not bounce,
// so the top wall takes their vertical speed away.
const LevelCase kLevels[] = {
    {"under the top wall, too slow to bounce off it", {100, 870}, {-15, 0.3f}},
    {"under the top wall, slower still", {100, 870}, {-15, 0.9f}},
    {"level in the middle of the field", {100, 400}, {15, 0}},
    {"rising slowly from above the paddle", {700, 300}, {-14.5f, 0.05f}},
};

// The world pulls up: a ball without vertical speed would ride the top wall (or swing
// between it and a height above the paddle) for ever, never lost, in an empty field.
TEST_F(HelloWorldTest, ALevelBallComesDownToThePaddle) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.what);
        HelloWorld* game = launched();
        ASSERT_NE(game, nullptr);
        // Bricks would turn the ball by themselves; without them the game's own handling has to
        // bring it down.
        for (int i = 0; i < game->brickCount(); ++i) game->brickBody(i)->SetEnabled(false);
        placeBall(game, c.at, c.velocity);
        float lowest = c.at.y;
        // 3600 frames are a minute. A height of 250 is just above the 207 at which the ball starts
        // on the paddle, so reaching it means the player can hit the ball.
        for (int frame = 0; frame < 60 * 60 && lowest > 250; ++frame) {
            frames(1);
            lowest = std::min(lowest, game->ball()->getPositionY());
            ASSERT_LE(game->ball()->getPositionY(), 890) << "inside the top wall";
        }
        EXPECT_LE(lowest, 250) << "within a minute";
        engine::Director::instance().reset();
    }
}

TEST_F(HelloWorldTest, TwoBricksTouchedInOneFrameGoInTwoFrames) {
    HelloWorld* game = launched(BrickLayout::kFullWall);
    ASSERT_NE(game, nullptr);
    // Between bricks 0 (60, 850) and 1 (110, 850), touching both.
    placeBall(game, {85, 850}, b2Vec2(0, 0));
    // The bricks are 50 points apart and 39.1 wide, which leaves a gap of 10.9 from 79.55 to
    // 90.45. The ball covers 68.8 to 101.2 and overlaps both. Which brick goes first is left open;
    // that just one goes per frame is not.
    frames(1);
    EXPECT_EQ(game->brickHit(0) + game->brickHit(1), 1);
    EXPECT_EQ(game->score(), 1);
    frames(1);
    EXPECT_TRUE(game->brickHit(0));
    EXPECT_TRUE(game->brickHit(1));
    EXPECT_EQ(game->score(), 2);
    EXPECT_EQ(game->frame().scoreLabel()->getString(), "2");
}

// Aims the ball at the lowest brick left, again and again, until none is left.
TEST_F(HelloWorldTest, BreakingEveryBrickOfThePyramidWins) {
    // Lower than the 43 of this game, so the win has a record to replace.
    engine::Settings::instance().setInteger("Best_Arknoid", 40);
    HelloWorld* game = launched(BrickLayout::kPyramid);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->brickCount(), 43);
    events.effects.clear();

    int remaining = 43;
    while (remaining > 0) {
        int target = -1;
        for (int i = 0; i < game->brickCount(); ++i) {
            if (game->brickHit(i)) continue;
            // The lowest brick has no other beneath it to stop a ball coming from below. On equal
            // height the earlier index stays.
            if (target < 0 || game->brick(i)->getPositionY() < game->brick(target)->getPositionY())
                target = i;
        }
        ASSERT_GE(target, 0);
        const engine::Vec2 at = game->brick(target)->getPosition();
        // Forty points between the centres, less 16.2 for the ball and 12.75 for the half brick,
        // leave about 11 points free. The ball starts clear of the brick and meets it from below.
        placeBall(game, {at.x, at.y - 40}, b2Vec2(0, 15));
        for (int frame = 0; frame < 30 && !game->brickHit(target); ++frame) frames(1);
        ASSERT_TRUE(game->brickHit(target)) << "brick " << target;
        // Taken from the score and not counted down by one, because the ball may break a neighbour
        // as well.
        remaining = 43 - game->score();

        // The brick flashes away and bursts in its colour where it was.
        if (remaining == 42) {
            frames(1);
            EXPECT_FLOAT_EQ(game->brick(target)->getScale(), 0);
            // Indexed by the brick's tag, which is its colour number: 0 red, 1 orange, 2 blue, 3
            // yellow.
            const char* bursts[] = {"RedParticle.plist", "OrangeParticle.plist",
                                    "BlueParticle.plist", "YellowParticle.plist"};
            const engine::Node* burst = nullptr;
            for (engine::Node* child : game->getChildren())
                if (child->imageName() == bursts[game->brick(target)->getTag()]) burst = child;
            ASSERT_NE(burst, nullptr);
            EXPECT_EQ(burst->getPosition(), at);
            EXPECT_EQ(burst->getZOrder(), 100);
        }
    }
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 0u) << "the win comes a frame later";
    frames(1);
    EXPECT_EQ(events.effectsOf("level complete.ogg"), 1u);
    // One sound per brick: a brick touched again while it vanishes must neither sound nor score
    // twice.
    EXPECT_EQ(events.effectsOf("ball hit points.ogg"), 43u);
    EXPECT_EQ(events.effectsOf("level fail.ogg"), 0u);
    EXPECT_EQ(game->frame().scoreLabel()->getString(), "43");
    // A winning burst, known by its file and its place.
    struct Burst {
        const char* file;
        engine::Vec2 at;
    };
    constexpr Burst kBursts[] = {{"blue_right_particale.plist", {384, 800}},
                                 {"red_upper_particale.plist", {184, 400}},
                                 {"yellow_left_particale.plist", {584, 400}}};
    for (const Burst& burst : kBursts) {
        const auto& children = game->getChildren();
        EXPECT_TRUE(std::any_of(children.begin(), children.end(), [&burst](engine::Node* n) {
            return n->imageName() == burst.file && n->getZOrder() == 1000 &&
                   n->getPosition() == burst.at;
        })) << burst.file;
    }
    // Gives the board time to open before its replay button is measured.
    seconds(0.4);
    EXPECT_FLOAT_EQ(game->frame().boardNode(MiniGameFrame::kBoardReplay)->getScale(), 1);
    EXPECT_EQ(engine::Settings::instance().getInteger("Best_Arknoid"), 43);
    auto* bestLabel =
        static_cast<engine::Label*>(game->frame().boardNode(MiniGameFrame::kBoardBestValue));
    EXPECT_EQ(bestLabel->getString(), "43");
}

}  // namespace
