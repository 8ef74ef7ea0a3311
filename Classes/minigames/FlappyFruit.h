#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/core/Ref.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

namespace engine {
class Label;
class Node;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
}  // namespace engine
class OVKImage;

/// The flying fruit: the flyer moves right through an endless row of pillars, hops at each
/// tap and sinks otherwise, collects the items between the pillars (one point each) and
/// ends at the first crash (pillar, bee, ground) or when the 60 seconds are up. The layer
/// scrolls after an invisible camera target, so the frame's pieces are moved with the view
/// every frame. The world is laid out once at the build; the effects of a collection come
/// from a small pool made there, so the update neither allocates nor reads files.
class FlappyFruit : public MiniGameScreen<FlappyFruit, ScreenId::FlappyFruit, kFlappyFruitFrame> {
public:
    enum State { kWaiting = 1, kRunning = 2 };

    static constexpr int kPillarCount = 200;
    static constexpr int kTileCount = 50;
    static constexpr int kBatchCapacity = 200;
    static constexpr int kPillarTag = 10000;
    static constexpr int kItemTag = 50000;
    static constexpr int kBeeTag = 75000;
    // Odd pillars carry up to three items, even ones a balloon.
    static constexpr int kMaxItems = kPillarCount / 2 * 3 + kPillarCount / 2;
    // A bee every 8 s in a 60 s game: seven at most.
    static constexpr int kMaxBees = 16;
    static constexpr int kBlastPool = 4;
    /// The camera target's speed, design units a second: the rate of a 6-unit, 0.3 s move
    /// restarted every 1/60 s frame with the moves stacking.
    static constexpr float kScrollSpeed = 6 * 60;

    /// Background and grass strips, the floating particles.
    void setupScroller();
    /// The 200 pillars with their items.
    void Create_Wall();
    /// Launches one bee towards the flyer.
    void Create_Bee(float dt);
    /// The countdown tick; the timer labels stay in the view afterwards.
    void Timer(float dt);
    /// "level fail.ogg", everything unscheduled, the board grows in.
    void ShowScoreboard() override;

    /// Board test while over; otherwise a tap (once the help screen is gone).
    void touchesBegan(const engine::TouchSet& touches) override;
    /// Scrolling, the view, collisions, collecting.
    void update(float dt) override;
    /// A "HighScore" raised during play reaches the file when the scene goes.
    void onExit() override;

    // For tests: the pieces (owned by the layer or its batches; null when missing).
    int state() const { return state_; }
    int score() const { return frame_.score(); }
    OVKImage* cameraTarget() const { return camera_; }
    OVKImage* flyer() const { return flyer_; }
    OVKImage* hitBox() const { return hitBox_; }
    OVKImage* helpPicture() const { return helpPicture_; }
    engine::Label* tapToPlay() const { return tapToPlay_; }
    engine::SpriteBatchNode* backgroundStrip() const { return background_; }
    engine::SpriteBatchNode* grassStrip() const { return grass_; }
    engine::SpriteBatchNode* pillarRow() const { return pillars_; }
    engine::ParticleSystem* floatingParticles() const { return particles_; }
    engine::Sprite* pillar(int i) const { return pillar_[i]; }
    int itemCount() const { return itemCount_; }
    OVKImage* item(int i) const { return item_[i]; }
    int beeCount() const { return beeCount_; }
    OVKImage* bee(int i) const { return bee_[i]; }
    OVKImage* blast(int i) const { return blast_[i]; }
    engine::ParticleSystem* blastStars(int i) const { return blastStars_[i]; }
    void setRemainingSeconds(int seconds) { frame_.setRemainingSeconds(seconds); }

protected:
    bool buildGame() override;
    void onStartGame() override { started_ = true; }
    /// Flyer down to the crash line, everything stopped, the board.
    void onTimeUp() override;

private:
    void buildActors();
    void buildHelpPicture();
    void prepareEffects();
    OVKImage* addItem(const char* file, engine::Vec2 at);
    void tap();
    void followView();
    void placeInterface(float cameraX);
    bool checkPillars();
    bool checkBees();
    bool checkGround();
    void collectItem();
    bool hits(const engine::Node* node) const;
    /// The board beside the flyer, then the common end.
    void gameOver();
    void flushHighScore();

    int state_ = kWaiting;
    bool started_ = false;

    OVKImage* camera_ = nullptr;
    OVKImage* flyer_ = nullptr;
    OVKImage* hitBox_ = nullptr;
    OVKImage* helpPicture_ = nullptr;
    engine::Label* tapToPlay_ = nullptr;
    engine::SpriteBatchNode* background_ = nullptr;
    engine::SpriteBatchNode* grass_ = nullptr;
    engine::SpriteBatchNode* pillars_ = nullptr;
    engine::ParticleSystem* particles_ = nullptr;

    engine::Sprite* pillar_[kPillarCount] = {};
    int pillarTag_ = kPillarTag;
    OVKImage* item_[kMaxItems] = {};
    int itemCount_ = 0;
    int itemTag_ = kItemTag;
    OVKImage* bee_[kMaxBees] = {};
    int beeCount_ = 0;
    int beeTag_ = kBeeTag;

    engine::RefPtr<engine::Animation> flap_;
    engine::RefPtr<engine::Animation> beeWings_;
    engine::RefPtr<engine::Action> follow_;
    OVKImage* blast_[kBlastPool] = {};
    engine::RefPtr<engine::Action> blastGrow_[kBlastPool];
    engine::ParticleSystem* blastStars_[kBlastPool] = {};
    int nextBlast_ = 0;
    bool highScoreUnsaved_ = false;
};
