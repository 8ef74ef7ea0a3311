#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "minigames/BrickLayout.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"
#include "minigames/MyContactListener.h"

namespace engine {
class ParticleSystem;
}
class OVKImage;

/// The brick breaker: a ball bounces inside three walls, the player drags a paddle along
/// the bottom, every brick the ball touches vanishes in a burst and scores one point. All
/// bricks gone wins; a ball that leaves the field loses. Ball, paddle, walls and bricks are
/// bodies of a Box2D world owned by the layer (32 points to the metre).
/// Everything a frame may need (bursts, the vanishing actions, sounds) is made at the build,
/// so stepping and contact handling neither allocate nor read files.
class HelloWorld : public MiniGameScreen<HelloWorld, ScreenId::HelloWorld, kHelloWorldFrame> {
public:
    static constexpr float kPointsPerMetre = 32;
    static constexpr int kBallTag = 15;
    static constexpr int kMaxBricks = BrickLayout::kCapacity;
    static constexpr int kVelocityIterations = 15;
    static constexpr int kPositionIterations = 15;

    /// The world with the anchor body and the three walls.
    void initPhysics();
    /// The board shows with the best score kept under "Best_Arknoid".
    void ShowScoreboard() override;

    /// Launch, paddle grab, then the board test; every touch of the event.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// A grabbed paddle follows the finger.
    void touchesMoved(const engine::TouchSet& touches) override;
    /// The paddle is let go (and stopped); also when the touch is cancelled.
    void touchesEnded(const engine::TouchSet& touches) override;
    /// One physics step, sprites after bodies, the speed rule, loss, one brick, win.
    void update(float dt) override;

    // For tests: the world and its pieces (owned by the layer).
    b2World* world() const { return world_.get(); }
    b2Body* ballBody() const { return ballBody_; }
    b2Body* paddleBody() const { return paddleBody_; }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    OVKImage* ball() const { return ball_; }
    OVKImage* paddle() const { return paddleShown_; }
    int brickCount() const { return brickCount_; }
    OVKImage* brick(int i) const { return brickSprite_[i]; }
    b2Body* brickBody(int i) const { return brickBody_[i]; }
    bool brickHit(int i) const { return brickHit_[i] != 0; }
    BrickLayout::Kind layoutKind() const { return layoutKind_; }
    bool isLaunched() const { return launched_; }
    int score() const { return frame_.score(); }
    const MyContactListener& contactListener() const { return contactListener_; }

protected:
    void buildBackground() override;
    bool buildGame() override;
    /// Touches on, not launched, score 0, the board built (invisible).
    void onStartGame() override;

private:
    void buildBall();
    void buildPaddle();
    void buildBricks();
    void prepareEffects();
    void launch();
    void grabPaddle(b2Vec2 point);
    void releasePaddle(bool stop);
    /// Brick i vanishes and scores; its body goes, and with it its contacts.
    void hitBrick(int i);
    int brickOf(b2Fixture* fixture) const;
    engine::Vec2 layerPoint(const engine::Touch* touch) const;
    /// The parts of the update after the world stepped; false ends the frame's update.
    void followBodies();
    void keepOffLevel(b2Body* ball);
    bool checkLoss();
    bool handleContacts();
    void checkWin();

    // Destroyed after the world, which points at it.
    MyContactListener contactListener_;
    std::unique_ptr<b2World> world_;
    b2Body* anchorBody_ = nullptr;
    b2Body* wallBody_ = nullptr;

    OVKImage* background_ = nullptr;
    OVKImage* ball_ = nullptr;
    b2Body* ballBody_ = nullptr;
    b2Fixture* ballFixture_ = nullptr;
    OVKImage* paddleBodySprite_ = nullptr;  // hidden, moved by the body
    OVKImage* paddleShown_ = nullptr;       // copies the hidden one's position
    b2Body* paddleBody_ = nullptr;
    b2Fixture* paddleFixture_ = nullptr;
    b2MouseJoint* mouseJoint_ = nullptr;

    BrickLayout::Kind layoutKind_ = BrickLayout::kFullWall;
    int brickCount_ = 0;
    OVKImage* brickSprite_[kMaxBricks] = {};
    b2Body* brickBody_[kMaxBricks] = {};
    b2Fixture* brickFixture_[kMaxBricks] = {};
    uint8_t brickHit_[kMaxBricks] = {};
    int brickColour_[kMaxBricks] = {};
    engine::RefPtr<engine::ParticleSystem> brickBurst_[kMaxBricks];
    engine::RefPtr<engine::Action> brickVanish_[kMaxBricks];
    engine::RefPtr<engine::ParticleSystem> winBurst_[3];

    bool launched_ = false;
};
