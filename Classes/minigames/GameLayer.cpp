/*
 * Drives an endless climb by moving the world instead of the character once it is above
 * mid-window. update() turns the speeds set by tilt and jumps into a position, tests it against
 * the current bubble and the platforms, and passes the excess height to scroll(). That shifts
 * everything down and hands platforms lost at the bottom to _resetPlatform(), which reads its
 * target from currentTag_ and the running height from currentPlatformY_. The frame's game-over
 * flag gates motion and tilt: buildGame() sets it, the first tap clears it through _startGame(),
 * and _showHighScores() sets it again.
 */
#include "minigames/GameLayer.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "kit/OVKActionEffects.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "minigames/GameLayerBoard.h"
#include "shell/GameState.h"
#include "shell/OVKNavigation.h"

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kMarkerZ = 3;
constexpr int kPlatformZ = 3;
constexpr int kBubbleZ = 4;
constexpr int kScoreBoxZ = 4;
constexpr int kScoreZ = 5;
constexpr int kCharacterZ = 10;
constexpr int kBoardZ = 15;

constexpr float kPlatformScale = 0.5f;
constexpr int kPlatformPictures = 8;
// Platforms below this opacity are ghosts: drawn or not, they never collide.
constexpr uint8_t kSolidOpacity = 200;

constexpr int kPoints = 5;
constexpr int kBonusPoints = 25;
// With no sideways speed and sy = 1, gravity of -550 lets a jump rise about 445 units (700² /
// 1100) and a super jump about 1309.
constexpr float kJumpSpeed = 700, kSuperJumpSpeed = 1200;  // times sy
constexpr float kBonusReach = 50;
constexpr float kBottomAllowance = 90;
constexpr int kStepsBeforeFallEnds = 3;
constexpr float kMarkerShare = 0.8f;
constexpr float kRecycleBelow = 0.7f;  // of a platform's height
constexpr int kResetsBeforeWiderSteps = 612;
constexpr float kWiderStep = 65;  // times sy
constexpr float kTiltDamping = 0.1f, kTiltGain = 1.9f * 800;
constexpr float kJumpSoundPause = 2.0f;
constexpr float kTouchOnDelay = 0.6f;

constexpr const char* kJumpSounds[7] = {"tap jump 1.ogg", "tap jump 2.ogg", "tap jump 3.ogg",
                                        "tap jump 4.ogg", "tap jump 5.ogg", "tap jump 6.ogg",
                                        "tap jump 7.ogg"};
constexpr const char* kCollectSounds[2] = {"collect points 1.ogg", "collect point 2.ogg"};
constexpr const char* kEndSound = "level complete.ogg";

// Far outside the window: where the help pieces go once the game has started.
constexpr float kFar = 1000000, kNear = 100000;

}  // namespace

double GameLayer::unitDraw() {
    // In [0, 1): a double keeps 2^31 - 1 below 1, so the truncations stay in range.
    return double(engine::lrand48()) / 2147483648.0;
}

void GameLayer::buildBackground() {
    // The game's own stream starts from the clock: the virtual one, so runs replay exactly.
    engine::srand48(long(engine::Director::instance().totalTime()));
    background_ = OVKImage::imageAdd("Jump_now_bg.png");
    if (background_) {
        background_->setPosition(grid(384, 512));
        background_->setScale(gridScaleX(), gridScaleY());
        addChild(background_, kBackgroundZ);
    }
    // The marker stays hidden: scroll() only uses its position to tell whether the view is still
    // near its starting point.
    marker_ = OVKImage::imageAdd("footballbackground.png");
    if (marker_) {
        marker_->setScale(gridScaleX(), gridScaleY());
        marker_->setPosition(grid(512, 384));
        marker_->setVisible(false);
        addChild(marker_, kMarkerZ, kMarkerTag);
    }
}

bool GameLayer::buildGame() {
    const float sx = gridScaleX(), sy = gridScaleY(), s = gridScale();
    board_ = GameLayerBoard::create();
    if (board_) addChild(board_, kBoardZ);
    // The update is scheduled below, before the first tap, so this flag keeps the character still
    // until _resetPlatforms() clears it.
    frame_.setGameOver(true);
    _initPlatforms();

    character_ = OVKImage::imageAdd("LFD_CHARACTER.png");
    if (character_) {
        character_->setScale(s);
        character_->setPosition(grid(300, 300));
        addChild(character_, kCharacterZ, kCharacterTag);
        // The kit's squash, made once and run again at every jump.
        squash_ = OVKActionEffects::OVKEntryAction(character_, 0.1f, 0.05f, 10);
        // Stopped so that the squash waits for the first platform; the reference in squash_ keeps
        // the action alive between runs.
        character_->stopAction(squash_.get());
    }
    // One bubble per type, indexed by bonusType_. They stay hidden until _resetPlatform() places
    // the current one.
    for (int type = 0; type < kBonusTypes; ++type) {
        OVKImage* bubble = OVKImage::imageAdd("Gold_buble.png");
        bubbles_[type] = bubble;
        if (!bubble) continue;
        bubble->setScale(s);
        bubble->setVisible(false);
        addChild(bubble, kBubbleZ, kFirstBonusTag + type);
    }

    scoreBox_ = OVKImage::imageAdd("ColorTap_Box.png");
    if (scoreBox_) {
        scoreBox_->setPosition(grid(384, 943));
        scoreBox_->setScale(sx, sy);
        addChild(scoreBox_, kScoreBoxZ);
    }
    scoreLabel_ = engine::LabelBMFont::create("0", "bitmapFont.fnt");
    if (scoreLabel_) {
        scoreLabel_->setPosition(grid(384, 943));
        scoreLabel_->setScale(sx, sy);
        scoreLabel_->setColor(engine::Color3B::black());
        addChild(scoreLabel_, kScoreZ, kScoreTag);
    }
    // One pulse takes 0.4 s, so the three together last 1.2 s and end at the label's normal scale.
    scorePulse_ = engine::Repeat::create(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.5f * sx, 0.8f * sy),
                                  engine::ScaleTo::create(0.2f, sx, sy)}),
        3);

    for (const char* sound : kJumpSounds) OVKSound::preloadEffect(sound);
    for (const char* sound : kCollectSounds) OVKSound::preloadEffect(sound);
    OVKSound::preloadEffect(kEndSound);

    scheduleUpdate();
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    return true;
}

void GameLayer::_initPlatforms() {
    for (int i = 0; i < kPlatformCount; ++i) _initPlatform(i);
}

// Slot i and tag 2000 + i must stay in step, because _resetPlatform() gets the slot back by
// subtracting the first tag.
void GameLayer::_initPlatform(int i) {
    const int tag = kFirstPlatformTag + i;
    char file[32];
    std::snprintf(file, sizeof file, "LFD_tool_%d.png",
                  int(engine::arc4random() % kPlatformPictures) + 1);
    // Drawn whether or not the picture loads, so a missing file does not shift the layout.
    const bool ghost = tag % 2 == 1 && tag % 3 == 0 && (engine::arc4random() & 1) != 0;
    OVKImage* platform = OVKImage::imageAdd(file);
    platforms_[i] = platform;
    if (!platform) return;
    platform->setScale(kPlatformScale * gridScale());
    // Only tags 2001, 2007, 2013, 2019 and 2025 can become ghosts, each on an even draw. Recycling
    // leaves the opacity alone, so a ghost stays one.
    if (ghost) platform->setOpacity(0);
    addChild(platform, kPlatformZ, tag);
}

void GameLayer::Start_Game() {
    // Read before the base start runs, so the mode reflects the flag as it was on entry.
    const bool firstStart = GameLayer_HelpOnce == 0;
    const float sx = gridScaleX(), sy = gridScaleY();
    if (OVKButton* menu = frame_.tutorialMenu()) menu->setPosition(kNear * sx, kFar * sy);
    if (OVKButton* menu = frame_.playMenu()) menu->setPosition(kNear * sx, kNear * sy);
    MiniGameScreen::Start_Game();
    // Either value lets the next tap start the climb; the initial 0 does not, so taps before
    // Start_Game() are ignored.
    startMode_ = firstStart ? 1 : 2;
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
}

void GameLayer::touchesBegan(const engine::TouchSet& touches) {
    rememberLayerTouch(touches);
    if (touches.empty()) return;
    // started_ is not cleared again here, so later taps cannot restart a running climb; a replay
    // builds a new scene instead.
    if (!started_ && (startMode_ == 1 || startMode_ == 2)) {
        started_ = true;
        _startGame();
        if (engine::Label* prompt = frame_.helpLabel(0)) {
            prompt->stopAllActions();
            prompt->setPosition(grid(kFar, kFar));
        }
    }
    if (!board_) return;
    // The tap that starts the game also gets here, but the board is still at scale 0 and answers
    // None.
    switch (board_->hit(touchPoint)) {
        case GameLayerBoard::Hit::Home:
            OVKSound::playEffect(MiniGameFrame::kTapSound);
            if (engine::Scene* scene = makeScene(ScreenId::HelloWorld_Main))
                OVKNavigation::presentView(scene);
            break;
        case GameLayerBoard::Hit::Replay:
            OVKSound::playEffect(MiniGameFrame::kTapSound);
            if (engine::Scene* scene = makeScene(ScreenId::GameLayer))
                OVKNavigation::presentView(scene, kGameLayerFrame.replayTransition,
                                           kGameLayerFrame.replayDuration);
            break;
        case GameLayerBoard::Hit::None:
            break;
    }
}

// The order matters: _resetPlatforms() zeroes the bonus target and lays out 30 platforms, then
// _resetBonus() raises the target to 35 to 39. The first bubble therefore comes with the 5th to
// 9th recycled platform.
void GameLayer::_startGame() {
    score_ = 0;
    _resetPlatforms();
    _resetBird();
    _resetBonus();
}

void GameLayer::_resetPlatforms() {
    // A negative height tells _resetPlatform() that nothing is placed yet, so the first platform
    // goes to 30 instead of a step above another.
    currentPlatformY_ = -1;
    currentTag_ = kFirstPlatformTag;
    maxStep_ = 10;
    sinceBonus_ = 0;
    bonusTarget_ = 0;
    bonusType_ = 0;
    for (int tag = kFirstPlatformTag; tag < kFirstPlatformTag + kPlatformCount; ++tag) {
        currentTag_ = tag;
        _resetPlatform();
    }
    frame_.setGameOver(false);
}

// Works on the platform named by currentTag_, which the caller must set first. A missing picture
// still advances the height, the pattern phase and the bonus count, so the other platforms keep
// their layout.
void GameLayer::_resetPlatform() {
    const float sx = gridScaleX(), sy = gridScaleY();
    OVKImage* platform = platforms_[currentTag_ - kFirstPlatformTag];
    // Back in play: shown (phase 2 below may hide it again) and able to give a jump.
    if (platform) platform->setVisible(true);
    jumpLock_ = false;

    if (currentPlatformY_ < 0) {
        currentPlatformY_ = 30;
    } else {
        const float u = float(unitDraw());
        // maxStep_ is 10, so at sy = 1 the factor is -140 and the step runs from 150 down to about
        // 10; u = 0.5 gives 80.
        currentPlatformY_ += 150 * sy + u * std::trunc(maxStep_ - 150 * sy);
    }
    // The count is tested before it rises, so the 614th placement is the first with the wider
    // step. The starting layout uses up the first 30.
    if (platformResets_ > kResetsBeforeWiderSteps) currentPlatformY_ += kWiderStep * sy;
    ++platformResets_;

    // A new pattern is drawn for every third placement. Its points keep the height of that moment
    // while currentPlatformY_ goes on rising, so in the starting layout the platforms of patterns
    // 1, 2 and 4 stand level in threes.
    if (patternPhase_ == 0) {
        switch (engine::arc4random() % 4) {
            case 0:
                pattern1();
                break;
            case 1:
                pattern2();
                break;
            case 2:
                pattern3();
                break;
            default:
                pattern4();
                break;
        }
    }
    if (platform) platform->setPosition(patternPoints_[patternPhase_]);
    // A platform hidden here still collides and can give a jump, but pays no points. The pointer
    // is tested last so that the random draw is made even when the picture is missing.
    if (patternPhase_ == 2 && (engine::arc4random() & 1) != 0 && platform)
        platform->setVisible(false);
    patternPhase_ = (patternPhase_ + 1) % 3;

    ++sinceBonus_;
    // Equality fires once per target: the count then runs past it, and no other bubble appears
    // until _resetBonus() moves the target on.
    if (sinceBonus_ == bonusTarget_) {
        const float x = (engine::arc4random() & 1) != 0 ? 730 * sx : 380 * sx;
        if (OVKImage* bubble = bubbles_[bonusType_]) {
            bubble->setPosition(x, currentPlatformY_ + 65 * sy);
            bubble->setVisible(true);
        }
    }
}

void GameLayer::pattern1() {
    const float sx = gridScaleX(), y0 = currentPlatformY_;
    patternPoints_[0] = {150 * sx, y0};
    patternPoints_[1] = {215 * sx, y0};
    patternPoints_[2] = {280 * sx, y0};
}

void GameLayer::pattern2() {
    const float sx = gridScaleX(), y0 = currentPlatformY_;
    patternPoints_[0] = {700 * sx, y0};
    patternPoints_[1] = {660 * sx, y0};
    patternPoints_[2] = {630 * sx, y0};
}

// The one pattern whose points differ in height: with y0 = 500 they lie at 500, 600 and 400.
void GameLayer::pattern3() {
    const float sx = gridScaleX(), y0 = currentPlatformY_;
    patternPoints_[0] = {200, y0};
    patternPoints_[1] = {300 * sx, y0 + 100};
    patternPoints_[2] = {100 * sx, y0 - 100};
}

// Centred on the window rather than on the grid: a width of 768 with sx = 1 gives x = 434, 384 and
// 334.
void GameLayer::pattern4() {
    const float sx = gridScaleX(), y0 = currentPlatformY_, half = winSize().width / 2;
    patternPoints_[0] = {half + 50 * sx, y0};
    patternPoints_[1] = {half, y0};
    patternPoints_[2] = {half - 50 * sx, y0};
}

// The character starts at rest and drops at once; until the view has scrolled a little, the bottom
// throws it back up.
void GameLayer::_resetBird() {
    const float w = winSize().width;
    pos_ = {w / 2, w / 2};
    vel_ = {0, 0};
    acc_ = {0, kGravity};
    if (character_) {
        character_->setPosition(pos_);
        character_->setScale(gridScale());
    }
}

void GameLayer::_resetBonus() {
    // Hidden before bonusType_ changes, since afterwards the index may point at another bubble.
    if (OVKImage* bubble = bubbles_[bonusType_]) bubble->setVisible(false);
    // Adds 35 to 39 platforms to the old target, not to the current count, so a bubble that stays
    // long does not delay the next one.
    bonusTarget_ += 35 + int(unitDraw() * 5);
    // The score widens the choice: type 0 up to 9999, 0 or 1 up to 19999, 0 to 2 up to 29999, and
    // 2 or 3 beyond.
    if (score_ <= 9999)
        bonusType_ = 0;
    else if (score_ <= 19999)
        bonusType_ = int(unitDraw() * 2);
    else if (score_ <= 29999)
        bonusType_ = int(unitDraw() * 3);
    else
        bonusType_ = int(unitDraw() * 2 + 2);
}

void GameLayer::didAccelerate(double ax, double, double, double) {
    if (frame_.isGameOver()) return;
    // Applied per sensor sample, not per second. A steady 0.2 g gives 304 from rest, then 334.4,
    // and settles near 338, so letting go of the tilt stops the drift within a few samples.
    vel_.x = kTiltDamping * vel_.x + kTiltGain * float(ax);
}

void GameLayer::showScore() {
    if (!scoreLabel_) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score_);
    scoreLabel_->setString(text);
}

void GameLayer::update(float dt) {
    if (frame_.isGameOver()) return;
    const float W = winSize().width, H = winSize().height;

    const engine::Rect ownBox = character_ ? character_->getBoundingBox() : engine::Rect();
    const float halfWidth = ownBox.size.width / 2;
    // The wrap happens half a width outside the window, so the character is out of sight when it
    // changes sides: with W = 768 and a half width of 40, passing 808 puts it at -40.
    pos_.x += vel_.x * dt;
    if (pos_.x > W + halfWidth)
        pos_.x = -halfWidth;
    else if (pos_.x < -halfWidth)
        pos_.x = W + halfWidth;
    vel_.y += acc_.y * dt;
    pos_.y += vel_.y * dt;

    if (OVKImage* bubble = bubbles_[bonusType_]; bubble && bubble->isVisible()) {
        const engine::Vec2 at = bubble->getPosition();
        if (std::fabs(pos_.x - at.x) < kBonusReach && std::fabs(pos_.y - at.y) < kBonusReach) {
            showScore();
            if (scoreLabel_ && scorePulse_) {
                // The same action object is used each time, so it is taken off the label first and
                // a second catch restarts the pulse.
                scoreLabel_->stopAction(scorePulse_.get());
                scoreLabel_->runAction(scorePulse_.get());
            }
            // Comes before _superJump(), so the next type is chosen from the score without this
            // bubble's 25 points.
            _resetBonus();
            _superJump();
        }
    }

    if (character_) {
        // The character's box where it is now, not where it was drawn last frame.
        const engine::Vec2 shift = pos_ - character_->getPosition();
        const engine::Rect box(ownBox.origin + shift, ownBox.size);
        for (OVKImage* platform : platforms_) {
            if (!platform || platform->getOpacity() < kSolidOpacity) continue;
            if (!box.intersectsRect(platform->getBoundingBox())) continue;
            // Visibility marks a platform as unspent: the first touch hides it and pays, and later
            // touches find it hidden until it is recycled.
            if (platform->isVisible()) {
                platform->setVisible(false);
                _playPointCollect();
                score_ += kPoints;
            }
            // Vertical speed is not checked, so a platform met on the way up also gives a jump.
            // The lock allows one jump even when several boxes overlap, and holds until
            // _resetPlatform() next runs.
            if (!jumpLock_) {
                _jump();
                jumpLock_ = true;
                if (squash_) {
                    character_->stopAction(squash_.get());
                    character_->runAction(squash_.get());
                }
            }
        }
    }

    // With a box 150 high, the bottom is reached below y = 60. Until three scroll steps are
    // counted it acts as a floor and gives a normal jump.
    if (pos_.y < ownBox.size.height - kBottomAllowance) {
        if (scrollSteps_ < kStepsBeforeFallEnds) {
            _jump();
        } else {
            // The end shows the character at its start point.
            pos_ = grid(300, 300);
            if (character_) character_->setPosition(pos_);
            _showHighScores();
            return;
        }
    }

    // With H = 1024 and the character at 530, it is held at 512 and the world moves down by 18.
    if (pos_.y > H / 2) {
        const float o = pos_.y - H / 2;
        pos_.y = H / 2;
        scroll(o);
    }
    if (character_) character_->setPosition(pos_);
}

void GameLayer::scroll(float o) {
    // Lowered before the loop so that a pattern picked during it starts from a height that already
    // includes this shift.
    currentPlatformY_ -= o;
    if (marker_) {
        marker_->setPositionY(marker_->getPositionY() - o * marker_->getScaleY() * kMarkerShare);
        // Counts frames that scroll, not distance, and only while the marker has not sunk below
        // the bottom edge.
        if (marker_->getPositionY() > -marker_->getBoundingBox().size.height / 2) ++scrollSteps_;
    } else {
        ++scrollSteps_;  // without its picture the count still lets the game end
    }
    for (OVKImage* platform : platforms_) {
        if (!platform) continue;
        platform->setPositionY(platform->getPositionY() - o);
        if (platform->getPositionY() < -kRecycleBelow * platform->getBoundingBox().size.height) {
            currentTag_ = platform->getTag();
            _resetPlatform();
        }
    }
    if (OVKImage* bubble = bubbles_[bonusType_]; bubble && bubble->isVisible()) {
        bubble->setPositionY(bubble->getPositionY() - o);
        // A missed bubble costs nothing; dropping out only hides it and sets the next target.
        if (bubble->getPositionY() < -bubble->getBoundingBox().size.height / 2) _resetBonus();
    }
    // Platform points added in update() reach the label here, when the view next scrolls.
    showScore();
}

void GameLayer::_jump() {
    _playJumpSound();
    // The old vertical speed is replaced, so a fast fall does not weaken the jump. Sideways speed
    // adds height: at 300 and sy = 1 the jump starts at 1000 instead of 700.
    vel_.y = std::fabs(vel_.x) + kJumpSpeed * gridScaleY();
}

void GameLayer::_superJump() {
    if (!frame_.isGameOver()) score_ += kBonusPoints;
    _playJumpSound();
    vel_.y = std::fabs(vel_.x) + kSuperJumpSpeed * gridScaleY();
}

void GameLayer::_playJumpSound() {
    // Jumps within two seconds of the last sound stay silent; the one-shot below lifts the lock.
    if (jumpSoundLock_) return;
    jumpSoundLock_ = true;
    scheduleOnce(schedule_selector(GameLayer::resetjumpsound), kJumpSoundPause);
    OVKSound::playEffect(kJumpSounds[engine::arc4random() % 7]);
}

void GameLayer::resetjumpsound(float) {
    jumpSoundLock_ = false;
}

void GameLayer::_playPointCollect() {
    OVKSound::playEffect(kCollectSounds[engine::arc4random() & 1]);
}

void GameLayer::_showHighScores() {
    // Set first, so that update() and didAccelerate() return early from here on.
    frame_.setGameOver(true);
    stopAllActions();
    unscheduleUpdate();
    setAccelerometerEnabled(false);
    const int best = MiniGameFrame::bestScoreRule(kBestKey, score_);
    showScore();
    OVKSound::playEffect(kEndSound);
    if (board_) board_->show(score_, best);
    setTouchEnabled(true);
    // Falls 0.1 s after the board has finished its 0.5 s growth.
    scheduleOnce(schedule_selector(GameLayer::setTouchOn), kTouchOnDelay);
}

void GameLayer::setTouchOn(float) {
    setTouchEnabled(true);
}
