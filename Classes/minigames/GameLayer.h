#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/MiniGameTable.h"

namespace engine {
class LabelBMFont;
}
class GameLayerBoard;
class OVKImage;

/// The platform jump: a character climbs from platform to platform, steered left and right
/// by tilting. Every platform touched scores 5 and gives a jump; a golden bubble gives a super
/// jump and 25. The view scrolls while the character is above the middle; falling to the
/// bottom (once the view has scrolled a little) ends the game. No timer.
/// The 30 platforms and 4 bubbles are made at the build and recycled, the squash and the
/// score pulse are prepared once, so a frame neither allocates nor reads files.
class GameLayer : public MiniGameScreen<GameLayer, ScreenId::GameLayer, kGameLayerFrame> {
public:
    static constexpr int kCharacterTag = 1;
    static constexpr int kScoreTag = 2;
    static constexpr int kMarkerTag = 1000;
    static constexpr int kFirstPlatformTag = 2000;
    static constexpr int kPlatformCount = 30;
    static constexpr int kFirstBonusTag = 3000;
    static constexpr int kBonusTypes = 4;
    static constexpr float kGravity = -550;
    static constexpr const char* kBestKey = "Best_Jump_now";

    /// The frame's part, then the start mode, touches and tilt on, the help menus away.
    void Start_Game() override;

    /// The first tap after `Start_Game` starts the climb; every touch tries the board.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// Tilt steers: vx = 0.1·vx + 1.9 × 800 × ax (g).
    void didAccelerate(double ax, double ay, double az, double timestamp) override;
    /// Motion, bonus, platforms, bottom and scroll.
    void update(float dt) override;

    void _startGame();
    void _resetPlatforms();
    void _resetPlatform();
    void _resetBird();
    void _resetBonus();
    void _jump();
    void _superJump();
    void _playJumpSound();
    void _playPointCollect();
    void resetjumpsound(float);
    void setTouchOn(float);
    void _showHighScores();

    // For tests (nodes owned by the layer; null where a file is missing).
    OVKImage* character() const { return character_; }
    OVKImage* platform(int i) const { return platforms_[i]; }
    OVKImage* bubble(int type) const { return bubbles_[type]; }
    OVKImage* marker() const { return marker_; }
    engine::LabelBMFont* scoreLabel() const { return scoreLabel_; }
    GameLayerBoard* board() const { return board_; }
    int score() const { return score_; }
    void setScore(int score) { score_ = score; }
    bool isStarted() const { return started_; }
    int startMode() const { return startMode_; }
    bool isGameOver() const { return frame_.isGameOver(); }
    bool jumpLocked() const { return jumpLock_; }
    bool jumpSoundLocked() const { return jumpSoundLock_; }
    int scrollSteps() const { return scrollSteps_; }
    int bonusType() const { return bonusType_; }
    int bonusTarget() const { return bonusTarget_; }
    int platformsSinceBonus() const { return sinceBonus_; }
    float currentPlatformY() const { return currentPlatformY_; }
    engine::Vec2 position() const { return pos_; }
    engine::Vec2 velocity() const { return vel_; }
    void setMotion(engine::Vec2 position, engine::Vec2 velocity) {
        pos_ = position;
        vel_ = velocity;
    }

protected:
    void buildBackground() override;
    bool buildGame() override;

private:
    void _initPlatforms();
    void _initPlatform(int i);
    void pattern1();
    void pattern2();
    void pattern3();
    void pattern4();
    void showScore();
    /// Moves everything down by o points; recycles what left at the bottom.
    void scroll(float o);
    static double unitDraw();

    OVKImage* background_ = nullptr;
    OVKImage* marker_ = nullptr;
    OVKImage* character_ = nullptr;
    OVKImage* platforms_[kPlatformCount] = {};
    OVKImage* bubbles_[kBonusTypes] = {};
    OVKImage* scoreBox_ = nullptr;
    engine::LabelBMFont* scoreLabel_ = nullptr;
    GameLayerBoard* board_ = nullptr;
    engine::RefPtr<engine::Action> squash_;
    engine::RefPtr<engine::Action> scorePulse_;

    engine::Vec2 pos_;
    engine::Vec2 vel_;
    engine::Vec2 acc_{0, kGravity};

    bool started_ = false;
    int startMode_ = 0;
    int score_ = 0;
    bool jumpLock_ = false;
    bool jumpSoundLock_ = false;
    int scrollSteps_ = 0;

    float currentPlatformY_ = -1;
    int currentTag_ = kFirstPlatformTag;
    float maxStep_ = 10;
    int platformResets_ = 0;
    int patternPhase_ = 0;
    engine::Vec2 patternPoints_[3];
    int bonusType_ = 0;
    int bonusTarget_ = 0;
    int sinceBonus_ = 0;
};
