/*
 * Runs one ball, one paddle and a wall of bricks as Box2D bodies whose user data points at their
 * sprites. The world is created together with the background, before the builders of ball, paddle
 * and bricks, which need it. Nothing steps until the first touch launches the ball and schedules
 * the update. From then on a frame steps the world, copies bodies to sprites, and tests in turn
 * for a lost ball, a brick hit and a win. Loss and win both unschedule the update and show the
 * scoreboard.
 */
#include "minigames/HelloWorld.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "minigames/BallSpeedRule.h"
#include "shell/GameState.h"

namespace {

// 180 / π, because Box2D angles are radians. The ball's spin of 3 rad/s thus turns its sprite
// about 172 degrees a second.
constexpr float kDegreesPerRadian = 57.29578f;

constexpr const char* kPaddleSound = "ball hit baar.ogg";
constexpr const char* kBrickSound = "ball hit points.ogg";
constexpr const char* kMissSound = "ball missed by bar.ogg";
constexpr const char* kFailSound = "level fail.ogg";
constexpr const char* kWinSound = "level complete.ogg";

// Indexed by a brick's colour, so colours must stay within 0 to 3, and the order here pairs with
// the numbers in the Arkanoid_Box image names.
constexpr const char* kBurstFiles[4] = {"RedParticle.plist", "OrangeParticle.plist",
                                        "BlueParticle.plist", "YellowParticle.plist"};
constexpr int kBurstZ = 100;

struct WinBurst {
    const char* file;
    engine::Vec2 at;
};
constexpr WinBurst kWinBursts[3] = {
    {"blue_right_particale.plist", {384, 800}},
    {"red_upper_particale.plist", {184, 400}},
    {"yellow_left_particale.plist", {584, 400}},
};
constexpr int kWinBurstZ = 1000;

// The ball leaves the field past these (points, not scaled).
constexpr float kLostLeft = -30, kLostRight = 798, kLostBottom = -30;

// Design-grid points, which go through grid() before use, unlike the loss limits above.
constexpr engine::Vec2 kBallStart{384, 207};
constexpr float kBallRadiusShare = 0.9f;
constexpr float kBallSpin = 3.0f;
const b2Vec2 kBallVelocity{20, 20};
const b2Vec2 kLaunchImpulse{15, 15};
constexpr int kBallZ = 50;
// A ball with (almost) no vertical speed never comes down: the world's upward pull lifts it to
// the top wall, where a hit slower than 1 m/s does not bounce, and it rides that wall for ever
// (or it swings between the wall and a height above the paddle). Below this vertical speed
// (m/s) it gets the kick, the way it was going (down when level): enough to bounce off the top
// wall and reach the paddle from there before the pull slows it to this speed again.
constexpr float kLevelBelow = 0.1f;
// Against a pull of 0.1 m/s², an undamped ball at 3 m/s travels (9 - 0.01) / 0.2, about 45 m or
// 1438 points, before it slows to 0.1 m/s. That is more than the 890 design points up to the top
// wall.
constexpr float kLevelKick = 3.0f;
// Two fixtures that share a positive group always collide, whatever their category and mask bits
// say.
constexpr int16 kBrickAndBallGroup = 1;

constexpr engine::Vec2 kPaddleStart{384, 100};
// Half sizes, so at scale 1 the box is 7.6 m (243.2 points) wide. With the lift it spans 0.3 to
// 2.7 m above the body's origin.
constexpr float kPaddleHalfWidth = 3.8f, kPaddleHalfHeight = 1.2f, kPaddleLift = 1.5f;  // metres
constexpr float kPaddleDensity = 20;
constexpr float kPaddleDamping = 2;

constexpr float kDragForcePerKg = 1000000;
constexpr float kDragFrequency = 10000, kDragDampingRatio = 0.1f;

constexpr float kBrickShapeShare = 0.85f;
constexpr int kBrickZ = 15;

b2Vec2 metres(engine::Vec2 points) {
    return {points.x / HelloWorld::kPointsPerMetre, points.y / HelloWorld::kPointsPerMetre};
}

// Null for the anchor and the walls, whose user data stays 0. The pointer owns nothing, so a
// sprite must live as long as its body.
OVKImage* spriteOf(b2Body* body) {
    return reinterpret_cast<OVKImage*>(body->GetUserData().pointer);
}

}  // namespace

void HelloWorld::initPhysics() {
    const float W = winSize().width, H = winSize().height;
    const float sx = gridScaleX(), sy = gridScaleY();

    world_ = std::make_unique<b2World>(b2Vec2(0.1f, 0.1f));
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);

    // A default definition gives a static body at the origin. It has no fixture and serves as the
    // fixed end of the paddle's slide and drag joints.
    b2BodyDef anchorDef;
    anchorBody_ = world_->CreateBody(&anchorDef);

    b2BodyDef wallDef;
    wallDef.position.Set(0, 0);
    wallBody_ = world_->CreateBody(&wallDef);
    b2FixtureDef wallFixture;
    wallFixture.density = 0;
    wallFixture.friction = 0.2f;
    wallFixture.restitution = 0;
    b2EdgeShape edge;
    wallFixture.shape = &edge;
    // Top, left and right; no bottom, and the sides stop at 200 so a low ball can slip out.
    const engine::Vec2 edges[3][2] = {
        {{sx, 890 * sy}, {W, 890 * sy}},
        {{sx, H}, {sx, 200 * sy}},
        {{W, H}, {W, 200 * sy}},
    };
    // CreateFixture copies the shape, so one edge object can be refilled for all three walls.
    for (const auto& ends : edges) {
        edge.SetTwoSided(metres(ends[0]), metres(ends[1]));
        wallBody_->CreateFixture(&wallFixture);
    }
}

void HelloWorld::buildBackground() {
    initPhysics();
    background_ = OVKImage::imageAdd(this, "Ankroid_BG.png");
    if (background_) {
        background_->setPosition(grid(384, 512));
        background_->setScale(gridScaleX(), gridScaleY());
    }
}

// The effects come after the bricks because they read the brick sprites and colours. The listener
// can come last, as no step has run yet.
bool HelloWorld::buildGame() {
    buildBall();
    buildPaddle();
    buildBricks();
    prepareEffects();
    world_->SetContactListener(&contactListener_);
    return true;
}

void HelloWorld::buildBall() {
    const engine::Vec2 start = grid(kBallStart.x, kBallStart.y);
    ball_ = OVKImage::imageAdd("Arkanoid_Ball2.png");
    // Without the image there is no ball body or fixture either; the launch, the loss test and the
    // contact loop all cope with those nulls.
    if (!ball_) return;
    ball_->setPosition(start);
    ball_->setScale(gridScale());
    ball_->setTag(kBallTag);
    addChild(ball_, kBallZ);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Continuous physics alone sweeps the ball against static bodies. The bullet flag adds the
    // dynamic paddle, which a fast ball could otherwise pass through.
    def.bullet = true;
    def.awake = true;
    def.fixedRotation = false;
    def.linearDamping = 0;
    def.angularDamping = 0;
    def.position = metres(start);
    def.userData.pointer = reinterpret_cast<uintptr_t>(ball_);
    ballBody_ = world_->CreateBody(&def);

    b2CircleShape circle;
    // An image 64 points wide at scale 1 gives 32 × 0.9 / 32 = 0.9 m.
    circle.m_radius =
        gridScaleX() * (ball_->getContentSize().width / 2) * kBallRadiusShare / kPointsPerMetre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.friction = 0;
    // Box2D uses the larger restitution of a pair and the square root of the product of its
    // frictions. The ball's 1 and 0 therefore decide its contacts: full bounce and no friction,
    // although walls, paddle and bricks have restitution 0.
    fixture.restitution = 1;
    fixture.filter.groupIndex = kBrickAndBallGroup;
    ballFixture_ = ballBody_->CreateFixture(&fixture);

    // Set now; the world does not step before the launch, so the ball waits.
    ballBody_->SetAngularVelocity(kBallSpin);
    ballBody_->SetLinearVelocity(kBallVelocity);
}

void HelloWorld::buildPaddle() {
    const float sx = gridScaleX(), sy = gridScaleY();
    const engine::Vec2 start = grid(kPaddleStart.x, kPaddleStart.y);
    paddleBodySprite_ = OVKImage::imageAdd(this, "Arkanoid_Stick.png", start.x, start.y);
    if (paddleBodySprite_) {
        paddleBodySprite_->setScale(sx, sy);
        paddleBodySprite_->setVisible(false);
    }
    paddleShown_ = OVKImage::imageAdd(this, "Arkanoid_Stick.png", start.x, start.y);
    if (paddleShown_) paddleShown_->setScale(sx, sy);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.awake = true;
    def.fixedRotation = false;
    def.linearDamping = kPaddleDamping;
    def.angularDamping = kPaddleDamping;
    def.position = metres(start);
    // Null when the image is missing; the body is still built and followBodies passes over it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(paddleBodySprite_);
    paddleBody_ = world_->CreateBody(&def);

    b2PolygonShape box;
    box.SetAsBox(kPaddleHalfWidth * sx, kPaddleHalfHeight * sy, b2Vec2(0, kPaddleLift * sy), 0);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = kPaddleDensity;
    fixture.friction = 0;
    fixture.restitution = 0;
    // The paddle has group 0, so its contacts with the ball are settled by these bits, which match
    // the ball's defaults.
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    paddleFixture_ = paddleBody_->CreateFixture(&fixture);

    // Slides along x only.
    b2PrismaticJointDef slide;
    // The joint also locks height and rotation, so a hit from the ball can neither push the paddle
    // down nor tilt it.
    slide.Initialize(paddleBody_, anchorBody_, paddleBody_->GetPosition(), b2Vec2(1, 0));
    slide.collideConnected = true;
    slide.enableLimit = false;
    slide.enableMotor = false;
    world_->CreateJoint(&slide);
}

void HelloWorld::buildBricks() {
    const uint32_t colourDraw = engine::arc4random();
    const uint32_t layoutDraw = engine::arc4random();
    const BrickLayout layout =
        BrickLayout::make(colourDraw, layoutDraw, gridScaleX(), gridScaleY());
    layoutKind_ = layout.kind;
    brickCount_ = layout.count;
    // Comparable with the score in checkWin because a brick adds exactly one point.
    total_boxes = layout.count;

    const float s = gridScale();
    for (int i = 0; i < brickCount_; ++i) {
        const BrickLayout::Brick& brick = layout.bricks[i];
        brickColour_[i] = brick.colour;
        // The longest int takes 11 characters, so the name needs at most 12 + 11 + 4 + 1 = 28
        // bytes.
        char file[32];
        std::snprintf(file, sizeof file, "Arkanoid_Box%d.png", brick.colour);
        OVKImage* sprite = OVKImage::imageAdd(file);
        brickSprite_[i] = sprite;
        // The slot stays null rather than being closed up, so index i means the same brick in all
        // the brick arrays.
        if (!sprite) continue;
        sprite->setScale(s);
        sprite->setPosition(brick.position);
        sprite->setTag(brick.colour);
        addChild(sprite, kBrickZ);
    }

    for (int i = 0; i < brickCount_; ++i) {
        OVKImage* sprite = brickSprite_[i];
        if (!sprite) continue;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.awake = true;
        def.position = metres(sprite->getPosition());
        def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
        brickBody_[i] = world_->CreateBody(&def);

        const engine::Size size = sprite->getContentSize();
        b2PolygonShape box;
        // SetAsBox takes half sizes: a 64-point side at scale 1 gives 0.85 × 64 / 32 / 2 = 0.85 m,
        // so the body is a little smaller than the picture.
        box.SetAsBox(kBrickShapeShare * s * size.width / kPointsPerMetre / 2,
                     kBrickShapeShare * s * size.height / kPointsPerMetre / 2);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 0;
        fixture.friction = 0;
        fixture.restitution = 0;
        fixture.filter.groupIndex = kBrickAndBallGroup;
        fixture.userData.pointer = uintptr_t(i + 1);  // 0 marks fixtures that are no brick
        brickFixture_[i] = brickBody_[i]->CreateFixture(&fixture);
    }
}

void HelloWorld::prepareEffects() {
    const float sx = gridScaleX(), sy = gridScaleY(), s = gridScale();
    for (int i = 0; i < brickCount_; ++i) {
        if (!brickSprite_[i]) continue;
        brickBurst_[i] = engine::ParticleSystem::create(kBurstFiles[brickColour_[i]]);
        if (brickBurst_[i]) {
            brickBurst_[i]->setScale(sx, sy);
            brickBurst_[i]->setPosition(brickSprite_[i]->getPosition());
        }
        // A flash at 1.1·s, then gone.
        brickVanish_[i] = engine::Sequence::create(
            {engine::ScaleTo::create(0, 1.1f * s), engine::ScaleTo::create(0, 0)});
    }
    for (int i = 0; i < 3; ++i) {
        winBurst_[i] = engine::ParticleSystem::create(kWinBursts[i].file);
        if (!winBurst_[i]) continue;
        winBurst_[i]->setScale(sx, sy);
        winBurst_[i]->setPosition(grid(kWinBursts[i].at.x, kWinBursts[i].at.y));
    }
    for (const char* sound : {kPaddleSound, kBrickSound, kMissSound, kFailSound, kWinSound})
        OVKSound::preloadEffect(sound);
}

void HelloWorld::onStartGame() {
    setTouchEnabled(true);
    launched_ = false;
    frame_.setScore(0);
    CreateScoreboard();
}

void HelloWorld::ShowScoreboard() {
    MiniGameScreen::ShowScoreboard();
    frame_.applyBestScore();
}

engine::Vec2 HelloWorld::layerPoint(const engine::Touch* touch) const {
    // Through the layer's transform, so a scene squeezed for the banner drags what it shows.
    return convertToNodeSpace(touch->getLocation());
}

void HelloWorld::launch() {
    launched_ = true;
    if (engine::Label* prompt = frame_.helpLabel(0)) prompt->setVisible(false);
    // The impulse adds to the velocity set at the build: a 2 kg ball would leave at 20 + 15 / 2 =
    // 27.5 m/s on both axes. Applied at the centre, it adds no spin.
    if (ballBody_) ballBody_->ApplyLinearImpulse(kLaunchImpulse, ballBody_->GetPosition(), true);
    scheduleUpdate();
}

void HelloWorld::grabPaddle(b2Vec2 point) {
    // One drag at a time: a second finger must not leave a joint behind that nobody ends.
    if (mouseJoint_ || !paddleFixture_ || !paddleFixture_->TestPoint(point)) return;
    b2MouseJointDef def;
    def.bodyA = anchorBody_;
    def.bodyB = paddleBody_;
    def.collideConnected = true;
    // The joint holds the paddle at its centre of mass, not where the finger landed. Nothing pulls
    // until the finger moves; then the centre is drawn under it, along x as the slide allows.
    def.target = paddleBody_->GetWorldCenter();
    // Scaled by mass so that the limit stays an acceleration, whatever size the grid scale gives
    // the paddle.
    def.maxForce = kDragForcePerKg * paddleBody_->GetMass();
    b2LinearStiffness(def.stiffness, def.damping, kDragFrequency, kDragDampingRatio, anchorBody_,
                      paddleBody_);
    mouseJoint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
    // The world lets resting bodies sleep, and a sleeping paddle would not answer the joint.
    paddleBody_->SetAwake(true);
}

void HelloWorld::releasePaddle(bool stop) {
    if (!mouseJoint_) return;
    // Without this the paddle would coast on after the release, slowed by its damping alone.
    if (stop) paddleBody_->SetLinearVelocity(b2Vec2(0, 0));
    world_->DestroyJoint(mouseJoint_);
    mouseJoint_ = nullptr;
}

void HelloWorld::touchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches.front());
    // Launching comes before the grab, so the first tap can both start the ball and take hold of
    // the paddle.
    if (!launched_) launch();
    for (const engine::Touch* touch : touches) grabPaddle(metres(layerPoint(touch)));
    // No game-over flag here: the board cannot be hit while it is at scale 0.
    frame_.boardTouch(touchPoint);
}

void HelloWorld::touchesMoved(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches.front());
    if (!mouseJoint_) return;
    // A joint has one target, so with several fingers the last touch in the set decides.
    for (const engine::Touch* touch : touches) mouseJoint_->SetTarget(metres(layerPoint(touch)));
}

void HelloWorld::touchesEnded(const engine::TouchSet& touches) {
    if (!touches.empty()) touchPoint = layerPoint(touches.front());
    releasePaddle(true);
}

// Undoes the +1 stored at the build: brick 0 carries 1, while paddle and walls carry 0 and come
// out as -1.
int HelloWorld::brickOf(b2Fixture* fixture) const {
    return int(fixture->GetUserData().pointer) - 1;
}

// The order matters: the loss test reads the ball sprite's position, which followBodies has just
// set. A frame that hits a brick ends before checkWin, so the win after the last brick is found in
// a later frame.
void HelloWorld::update(float dt) {
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    followBodies();
    if (!checkLoss()) return;
    if (!handleContacts()) return;
    checkWin();
}

void HelloWorld::followBodies() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (OVKImage* sprite = spriteOf(body)) {
            const b2Vec2 at = body->GetPosition();
            sprite->setPosition(at.x * kPointsPerMetre, at.y * kPointsPerMetre);
            sprite->setRotation(body->GetAngle() * kDegreesPerRadian);
            // Brick sprites use their colour as tag, so no colour may equal the ball's tag.
            if (sprite->getTag() == kBallTag) {
                // A rule that is neither Brake nor Free leaves the damping alone, so braking, once
                // begun, lasts until a rule frees the ball.
                const BallSpeedRule rule =
                    BallSpeedRule::forSpeed(body->GetLinearVelocity().Length());
                if (rule.damping == BallSpeedRule::Damping::Brake) {
                    body->SetLinearDamping(BallSpeedRule::kBrakeLinear);
                    body->SetAngularDamping(BallSpeedRule::kBrakeAngular);
                } else if (rule.damping == BallSpeedRule::Damping::Free) {
                    body->SetLinearDamping(0);
                    body->SetAngularDamping(0);
                }
                // A relaunch gives both axes the same speed, so the level test is left for the
                // other frames.
                if (rule.relaunch)
                    body->SetLinearVelocity(
                        {BallSpeedRule::kRelaunchVelocity, BallSpeedRule::kRelaunchVelocity});
                else
                    keepOffLevel(body);
            }
        }
        // Position alone is copied, so a turn of the body would not show.
        if (paddleShown_ && paddleBodySprite_)
            paddleShown_->setPosition(paddleBodySprite_->getPosition());
    }
}

// The sideways speed is kept: (20, 0.05) becomes (20, 3), (20, 0) becomes (20, -3), and (20, -0.2)
// is left as it is.
void HelloWorld::keepOffLevel(b2Body* ball) {
    const b2Vec2 velocity = ball->GetLinearVelocity();
    if (std::fabs(velocity.y) >= kLevelBelow) return;
    ball->SetLinearVelocity({velocity.x, velocity.y > 0 ? kLevelKick : -kLevelKick});
}

bool HelloWorld::checkLoss() {
    if (!ball_) return true;
    const engine::Vec2 at = ball_->getPosition();
    if (at.x >= kLostLeft && at.x <= kLostRight && at.y >= kLostBottom) return true;
    OVKSound::playEffect(kMissSound);
    OVKSound::playEffect(kFailSound);
    // Stops the stepping, so the sounds and the board are not triggered again next frame while the
    // ball is still outside.
    unscheduleUpdate();
    ShowScoreboard();
    return false;
}

bool HelloWorld::handleContacts() {
    for (const MyContact& contact : contactListener_.contacts()) {
        // Box2D puts the circle second when it meets a polygon or an edge, and the ball is the
        // only circle, so testing fixtureB is enough.
        if (contact.fixtureB != ballFixture_) continue;
        if (contact.fixtureA == paddleFixture_) OVKSound::playEffect(kPaddleSound);
        const int i = brickOf(contact.fixtureA);
        if (i < 0 || i >= brickCount_ || brickHit_[i]) continue;
        // At most one brick a frame; the body's end takes its records out of the list, so
        // the loop must not go on.
        hitBrick(i);
        return false;
    }
    return true;
}

void HelloWorld::hitBrick(int i) {
    brickHit_[i] = 1;
    frame_.addScore(1);
    // The sprite stays a child of the layer, shrunk to scale 0; it is not removed.
    if (brickSprite_[i] && brickVanish_[i]) brickSprite_[i]->runAction(brickVanish_[i].get());
    if (brickBurst_[i]) addChild(brickBurst_[i].get(), kBurstZ);
    OVKSound::playEffect(kBrickSound);
    // Done here, after the step, because Box2D forbids destroying bodies while it is stepping or
    // calling the listener. The fixture goes with the body, so both pointers are cleared.
    world_->DestroyBody(brickBody_[i]);
    brickBody_[i] = nullptr;
    brickFixture_[i] = nullptr;
}

void HelloWorld::checkWin() {
    if (frame_.score() != total_boxes) return;
    OVKSound::playEffect(kWinSound);
    for (const auto& burst : winBurst_)
        if (burst) addChild(burst.get(), kWinBurstZ);
    unscheduleUpdate();
    ShowScoreboard();
}
