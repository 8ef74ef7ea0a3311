/*
 * Runs a side-scroller in which taps keep a flyer clear of pillars, bees and the ground while it
 * picks up items. buildGame lays out the pillars and items beforehand; the first tap then starts
 * the clock, the bees, the camera follow and the per-frame update. Each update moves the camera,
 * sets the flyer, hit box and interface from its x, and tests for a crash before collecting. A
 * crash or the end of the time stops the layer's update and actions and goes through gameOver,
 * which builds the scoreboard and saves a new high score.
 */
#include "minigames/FlappyFruit.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Follow.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/storage/Settings.h"
#include "kit/OVKButton.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "kit/OVKTimer.h"

namespace {

constexpr const char* kJumpSound = "bird jump.ogg";
constexpr const char* kBeeSound = "bee.ogg";
constexpr const char* kFallSound = "fall.ogg";
constexpr const char* kCoinSound = "coin collect.ogg";
constexpr const char* kFailSound = "level fail.ogg";
// collectItem picks an index with arc4random() % 10, so the length of this list and that divisor
// must change together.
constexpr const char* kVoices[10] = {"be careful.ogg",
                                     "good work.ogg",
                                     "you collect lots of fruit.ogg",
                                     "awesome.ogg",
                                     "correct move.ogg",
                                     "superb.ogg",
                                     "keep moving.ogg",
                                     "look there is a obstacle.ogg",
                                     "amazing.ogg",
                                     "you doing a great job.ogg"};
constexpr const char* kHighScoreKey = "HighScore";

constexpr int kActorZ = 5;
constexpr int kHelpZ = 10;
constexpr int kPromptZ = 100;
constexpr int kItemZ = 3;
constexpr int kBeeZ = 10;
constexpr int kStarsZ = 10;

constexpr float kFlyerLead = 200;  // the flyer stays this far left of the camera target
constexpr float kCrashLine = 140;  // flyer y below this is on the ground
// Multiplied by the vertical scale in tap. A tap from above this height gives a new sink but no
// hop, so a hop ends at 800 + 130 = 930 at most.
constexpr float kNoLiftAbove = 800;
constexpr float kHop = 130;
constexpr float kHopTime = 0.2f, kSinkTime = 1.3f, kTilt = 20, kTiltTime = 0.2f;
constexpr float kFlapFrame = 0.1f;
constexpr float kDropTime = 0.5f;
constexpr float kBeeInterval = 8.0f, kBeeFrame = 0.2f, kBeeFlight = 4, kBeeScale = 0.8f;
constexpr float kWobble = 0.1f, kWobbleSquash = 0.9f;
constexpr float kBlastGrow = 0.4f, kBlastFade = 2;
constexpr float kPromptRest = 0.5f, kPromptSwell = 0.3f, kPromptPeak = 1.2f;
const engine::Vec2 kParked{45564, 54564};

}  // namespace

// buildActors must come before prepareEffects, which creates the follow action only if the camera
// sprite exists. Create_Wall comes after setupScroller because its pillar batch is also added
// without a z and has to be drawn over the strips.
bool FlappyFruit::buildGame() {
    buildActors();
    setupScroller();
    Create_Wall();
    buildHelpPicture();
    prepareEffects();
    return true;
}

// The camera sprite stays hidden: it only marks the point that the view follows. The hit box is a
// second hidden sprite laid over the flyer, so collisions depend on its picture and not on the
// flyer's changing frames.
void FlappyFruit::buildActors() {
    const float W = winSize().width, H = winSize().height;
    const float sx = gridScaleX(), sy = gridScaleY();
    camera_ = OVKImage::imageAdd("Icon.png");
    if (camera_) {
        camera_->setPosition(W / 2, H / 2);
        camera_->setScale(sx, sy);
        camera_->setVisible(false);
        addChild(camera_, kActorZ);
    }
    const engine::Vec2 flyerAt(W / 2 - kFlyerLead * sx, H / 2);
    flyer_ = OVKImage::imageAdd("Flying_Bird_Ani1.png");
    if (flyer_) {
        flyer_->setPosition(flyerAt);
        flyer_->setScale(sx, sy);
        addChild(flyer_, kActorZ);
    }
    hitBox_ = OVKImage::imageAdd("Intersection.png");
    if (hitBox_) {
        hitBox_->setPosition(flyerAt);
        hitBox_->setScale(sx, sy);
        hitBox_->setVisible(false);
        addChild(hitBox_, kActorZ);
    }
}

void FlappyFruit::setupScroller() {
    const float W = winSize().width, H = winSize().height;
    const float sx = gridScaleX(), sy = gridScaleY();
    struct Strip {
        engine::SpriteBatchNode** batch;
        const char* file;
        float y;
    };
    // Background first, so the grass is drawn over it.
    const Strip strips[] = {{&background_, "Flying_Bird_Bg.png", H / 2},
                            {&grass_, "Flying_Bird_Grass.png", 100 * sy}};
    for (const Strip& strip : strips) {
        engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create(strip.file, kBatchCapacity);
        *strip.batch = batch;
        if (!batch) continue;
        batch->setPosition(0, 0);
        addChild(batch);
        float x = W / 2;
        for (int i = 0; i < kTileCount; ++i) {
            engine::Sprite* tile = engine::Sprite::createWithTexture(batch->getTexture());
            if (!tile) break;
            // Neighbouring tiles overlap by 2 points before scaling, so no gap shows between them:
            // a tile 768 wide puts the next centre 766·sx further on.
            if (i > 0) x += sx * (tile->getContentSize().width - 2);
            tile->setPosition(x, strip.y);
            tile->setScale(sx, sy);
            batch->addChild(tile);
        }
    }
    particles_ = engine::ParticleSystem::create("all_puzzles_fullscreen.plist");
    if (particles_) {
        particles_->setPosition(W / 2, H / 2);
        particles_->setScale(sx, sy);
        addChild(particles_);
    }
}

// The tag and the list slot are taken before the null check, so a picture that fails to load still
// uses up both, and readers of the list must expect null slots.
OVKImage* FlappyFruit::addItem(const char* file, engine::Vec2 at) {
    const int tag = itemTag_++;
    OVKImage* item = OVKImage::imageAdd(file);
    if (itemCount_ < kMaxItems) item_[itemCount_++] = item;
    if (!item) return nullptr;
    const float sx = gridScaleX(), sy = gridScaleY(), s = gridScale();
    item->setPosition(at);
    item->setScale(sx, sy);
    item->setTag(tag);
    addChild(item, kItemZ);
    // The two steps swap the squashed axis, from (s, 0.9·s) to (0.9·s, s), which makes the item
    // wobble without end.
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kWobble, s, kWobbleSquash * s),
                                  engine::ScaleTo::create(kWobble, kWobbleSquash * s, s)})));
    return item;
}

// Places all pillars and items before play starts. The running x is unscaled: the first pillar
// stands at 600·sx and each next one 450 to 500 further, so the second is between 1050·sx and
// 1100·sx. An odd pillar is followed by a group of coins or stars, an even one by a single balloon
// picture.
void FlappyFruit::Create_Wall() {
    const float sx = gridScaleX(), sy = gridScaleY();
    pillars_ = engine::SpriteBatchNode::create("Piller.png", kBatchCapacity);
    if (pillars_) {
        // The batch stays at the origin without a scale of its own, so a pillar's bounding box is
        // in the same space as the hit box it is compared with.
        pillars_->setPosition(0, 0);
        addChild(pillars_);
    }
    // The draws happen whether or not a picture loads, so a seed gives one world.
    float x = 600;
    for (int i = 1; i <= kPillarCount; ++i) {
        const float pillarX = x * sx;
        const float pillarY = float(engine::arc4random() % 201 + 25) * sy;
        const int tag = pillarTag_++;
        x += float(engine::arc4random() % 51 + 450);
        if (pillars_) {
            engine::Sprite* pillar = engine::Sprite::createWithTexture(pillars_->getTexture());
            pillar_[i - 1] = pillar;
            if (pillar) {
                pillar->setPosition(pillarX, pillarY);
                pillar->setScale(sx, sy);
                pillar->setTag(tag);
                pillar->setFlipY(true);
                pillars_->addChild(pillar);
            }
        }

        if (i % 2 == 1) {
            const bool low = engine::arc4random() % 2 == 1;
            // Height of the group's upper items before scaling: 250 to 450 when low, 550 to 830
            // when high.
            const float h = low ? float(engine::arc4random() % 201 + 250)
                                : float(engine::arc4random() % 281 + 550);
            const float x0 = pillarX + float(engine::arc4random() % 26 + 225) * sx;
            char file[32] = "Flying_Bird_Coin.png";
            if (engine::arc4random() % 2 == 0)
                std::snprintf(file, sizeof file, "Flying_Bird_Star%u.png",
                              unsigned(engine::arc4random() % 3 + 1));
            // Three items are two level ones and a lower one to the right; two items make a rising
            // step. With x0 = 900, h = 300 and both scales 1, the three go to (800, 300), (900,
            // 300) and (975, 225).
            if (engine::arc4random() % 2 == 1) {
                addItem(file, {x0 - 100 * sx, h * sy});
                addItem(file, {x0, h * sy});
                addItem(file, {x0 + 75 * sx, (h - 75) * sy});
            } else {
                addItem(file, {x0 - 75 * sx, (h - 75) * sy});
                addItem(file, {x0, h * sy});
            }
        } else {
            const float bx = pillarX + float(engine::arc4random() % 26 + 225) * sx;
            const bool low = engine::arc4random() % 2 == 1;
            // Before scaling, the height is 150 to 300 when low and 550 to 800 when high.
            const float by = low ? float(engine::arc4random() % 151 + 150) * sy
                                 : float(engine::arc4random() % 251 + 550) * sy;
            addItem("Flying_Bird_Ballon.png", {bx, by});
        }
    }
}

void FlappyFruit::buildHelpPicture() {
    const float W = winSize().width, H = winSize().height;
    const float sx = gridScaleX(), sy = gridScaleY(), s = gridScale();
    helpPicture_ = OVKImage::imageAdd("HelpScreen_FlappyFruit.png");
    if (!helpPicture_) return;
    helpPicture_->setPosition(W / 2, H / 2);
    helpPicture_->setScale(sx, sy);
    addChild(helpPicture_, kHelpZ);
    tapToPlay_ = engine::Label::create("Tap to play", "Arial", 50);
    if (!tapToPlay_) return;
    const engine::Size size = helpPicture_->getContentSize();
    // The label is a child of the picture, so it is centred in the picture's own unscaled size and
    // vanishes with it when tap hides the picture.
    tapToPlay_->setPosition(size.width / 2, size.height / 2);
    tapToPlay_->setScale(sx, sy);
    tapToPlay_->setColor({255, 0, 0});
    helpPicture_->addChild(tapToPlay_, kPromptZ);
    tapToPlay_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPromptRest, s),
                                  engine::ScaleTo::create(kPromptSwell, kPromptPeak * s)})));
}

// Builds the animations, the follow action and the blasts ahead of play and keeps them in members,
// so that later taps, bees and collections can run the same objects again.
void FlappyFruit::prepareEffects() {
    const float sx = gridScaleX(), sy = gridScaleY(), s = gridScale();
    flap_ = engine::Animation::create(kFlapFrame);
    flap_->addSpriteFrameWithFileName("Flying_Bird_Ani6.png");
    flap_->addSpriteFrameWithFileName("Flying_Bird_Ani1.png");
    beeWings_ = engine::Animation::create(kBeeFrame);
    beeWings_->addSpriteFrameWithFileName("bee1.png");
    beeWings_->addSpriteFrameWithFileName("bee2.png");
    if (camera_) follow_ = engine::Follow::create(camera_);

    // Collections come at most one a frame; a few blasts in turn are enough.
    for (int k = 0; k < kBlastPool; ++k) {
        blast_[k] = OVKImage::imageAdd("WaterDropBlast.png");
        if (blast_[k]) {
            blast_[k]->setScale(sx, sy);
            blast_[k]->setVisible(false);
            addChild(blast_[k], kItemZ);
        }
        // Each blast has an action of its own: an earlier blast may still be fading when the next
        // item is taken, and one action cannot drive two sprites at once.
        blastGrow_[k] = engine::Spawn::create(
            {engine::ScaleTo::create(kBlastGrow, s), engine::FadeOut::create(kBlastFade)});
        blastStars_[k] = engine::ParticleSystem::create("starsSuccess.plist");
        if (blastStars_[k]) {
            blastStars_[k]->setScale(sx, sy);
            // Keeps the stars quiet until collectItem resets the system at the place of a
            // collected item.
            blastStars_[k]->stopSystem();
            addChild(blastStars_[k], kStarsZ);
        }
    }
    for (const char* sound : {kJumpSound, kBeeSound, kFallSound, kCoinSound, kFailSound})
        OVKSound::preloadEffect(sound);
    for (const char* voice : kVoices) OVKSound::preloadEffect(voice);
}

void FlappyFruit::touchesBegan(const engine::TouchSet& touches) {
    rememberLayerTouch(touches);
    // After the end, touches go to the scoreboard alone, so a late tap cannot start another hop.
    if (frame_.isGameOver()) {
        frame_.boardTouch(touchPoint);
        return;
    }
    // The help screen's menus answer until Play; the field waits for them.
    if (started_ && !touches.empty()) tap();
}

// The first tap both starts the game and gives the first hop, since the code after the waiting
// block runs for every tap.
void FlappyFruit::tap() {
    if (state_ == kWaiting) {
        OVKTimer::OVKSchedule(this, schedule_selector(FlappyFruit::Timer), 1.0f);
        if (helpPicture_) {
            helpPicture_->setPosition(kParked);
            helpPicture_->setVisible(false);
        }
        scheduleUpdate();
        OVKTimer::OVKSchedule(this, schedule_selector(FlappyFruit::Create_Bee), kBeeInterval);
        // Started once: the update's view reset keeps the scroll horizontal.
        if (follow_) runAction(follow_.get());
        state_ = kRunning;
    }
    OVKSound::playEffect(kJumpSound);
    if (!flyer_) return;
    // Ends the previous hop, sink and tilt; left running, they would pull the flyer against the
    // new ones.
    flyer_->stopAllActions();
    // Runs beside the move started below. The two flap frames last 0.2 s, as long as the hop, so
    // the tilt to 20 begins just as the sink does.
    flyer_->runAction(engine::Sequence::create(
        {engine::Animate::create(flap_.get()), engine::RotateTo::create(kTiltTime, kTilt)}));
    const float sy = gridScaleY();
    const engine::Vec2 at = flyer_->getPosition();
    // The sink takes 1.3 s from any height, so it is faster from higher up. With sy = 1, a tap at
    // 500 lifts the flyer to 630 in 0.2 s; it then passes the crash line at 140 after 490/630 of
    // the sink, about 1.01 s. followView sets x anew, so only the height of these moves matters.
    engine::MoveTo* sink = engine::MoveTo::create(kSinkTime, {at.x, 0});
    if (at.y > kNoLiftAbove * sy) {
        flyer_->runAction(sink);
        return;
    }
    flyer_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(kHopTime, {at.x, at.y + kHop * sy}),
                                engine::RotateTo::create(kTiltTime, -kTilt)}),
         sink}));
}

void FlappyFruit::Create_Bee(float) {
    OVKSound::playEffect(kBeeSound);
    const float W = winSize().width;
    const float sx = gridScaleX(), sy = gridScaleY();
    const float flyerX = flyer_ ? flyer_->getPositionX() : 0;
    const float startY = float(engine::arc4random() % 851 + 100) * sy;
    const float endY = float(engine::arc4random() % 851 + 100) * sy;
    // Both draws and the tag come before the returns below, so a full list or a missing picture
    // does not shift the random sequence or the numbering.
    const int tag = beeTag_++;
    if (beeCount_ >= kMaxBees) return;
    OVKImage* bee = OVKImage::imageAdd("bee1.png");
    if (!bee) return;
    bee_[beeCount_++] = bee;
    // The bee enters from the right and ends behind the place the flyer had at launch. With W =
    // 768 and sx = 1 it starts 750 ahead and ends 500 behind, 1250 points in 4 s.
    bee->setPosition(flyerX + 1000 * W / 1024, startY);
    bee->setScale(kBeeScale * sx, kBeeScale * sy);
    bee->setTag(tag);
    addChild(bee, kBeeZ);
    bee->runAction(engine::RepeatForever::create(engine::Animate::create(beeWings_.get())));
    bee->runAction(engine::MoveTo::create(kBeeFlight, {flyerX - 500 * sx, endY}));
}

void FlappyFruit::Timer(float dt) {
    MiniGameScreen::Timer(dt);
    // The tick puts "0:" at its fixed point; in a scrolled view that is off screen.
    if (!frame_.isGameOver() && camera_) placeInterface(camera_->getPositionX());
}

// The view moves first, so the tests see this frame's hit box. A check that returns false has
// already ended the game; stopping there keeps gameOver from running twice in a frame and keeps a
// crash frame from scoring.
void FlappyFruit::update(float) {
    followView();
    if (!checkPillars()) return;
    if (!checkBees()) return;
    if (!checkGround()) return;
    collectItem();
}

// Advances the camera sprite and derives the other x values from it. The hit box copies the
// flyer's position only after the flyer's x is set; the height comes from the hop or sink running
// on the flyer.
void FlappyFruit::followView() {
    if (!camera_) return;
    const float H = winSize().height, sx = gridScaleX();
    // A fixed 1/60 s frame: the same step on every host.
    camera_->setPosition(camera_->getPositionX() + kScrollSpeed * sx / 60, H / 2);
    const float X = camera_->getPositionX();
    if (flyer_) {
        flyer_->setPositionX(X - kFlyerLead * sx);
        if (hitBox_) hitBox_->setPosition(flyer_->getPosition());
    }
    if (particles_) particles_->setPosition(camera_->getPosition());
    placeInterface(X);
    setPositionY(0);
}

// The interface has to travel with the view to look still, so each piece gets a fixed offset from
// the camera's x. With X = 1384 and sx = 1, the home button goes to 1104 and the score to 1640.
void FlappyFruit::placeInterface(float X) {
    const float sx = gridScaleX(), sy = gridScaleY();
    if (OVKButton* home = frame_.homeMenu()) home->setPosition(X - 280 * sx, 850 * sy);
    if (engine::Node* panel = frame_.topPanel()) panel->setPositionX(X);
    if (engine::Node* n = frame_.timerBackground()) n->setPosition(X - 231 * sx, 940 * sy);
    if (engine::Node* n = frame_.zeroLabel()) n->setPosition(X - 221 * sx, 940 * sy);
    if (engine::Node* n = frame_.secondsLabel()) n->setPosition(X - 161 * sx, 940 * sy);
    if (engine::Node* n = frame_.scoreBackground()) {
        n->setPosition(X + 220 * sx, 980 * sy);
        if (engine::Node* caption = frame_.scoreCaption())
            caption->setPosition(n->getPosition() + engine::Vec2(0, 8 * sy));
    }
    if (engine::Node* n = frame_.scoreLabel()) n->setPosition(X + 256 * sx, 910 * sy);
}

// Compares upright bounding boxes, touching or overlapping. A missing node or hit box counts as no
// hit, so pictures that failed to load cannot end the game.
bool FlappyFruit::hits(const engine::Node* node) const {
    return node && hitBox_ && node->getBoundingBox().intersectsRect(hitBox_->getBoundingBox());
}

bool FlappyFruit::checkPillars() {
    for (engine::Sprite* pillar : pillar_) {
        if (!hits(pillar)) continue;
        if (flyer_) {
            // The drop belongs to the flyer, so the layer's own stopAllActions below, which ends
            // the camera follow, leaves it running to the ground.
            flyer_->stopAllActions();
            flyer_->runAction(engine::MoveTo::create(
                kDropTime, {flyer_->getPositionX(), kCrashLine * gridScaleY()}));
        }
        unscheduleUpdate();
        stopAllActions();
        // Must stay ahead of gameOver: run later, it would also drop whatever the end of the game
        // had scheduled on this layer.
        unscheduleAllSelectors();
        gameOver();
        return false;
    }
    return true;
}

bool FlappyFruit::checkBees() {
    for (int i = 0; i < beeCount_; ++i) {
        OVKImage* bee = bee_[i];
        if (!hits(bee)) continue;
        OVKSound::playEffect(kFallSound);
        // Freezes the bee where it struck. The flyer's own actions are left alone, so a sink in
        // progress carries on.
        bee->stopAllActions();
        stopAllActions();
        unscheduleUpdate();
        unscheduleAllSelectors();
        gameOver();
        return false;
    }
    return true;
}

bool FlappyFruit::checkGround() {
    // A flyer exactly on the line is still in play; only a lower one has crashed.
    if (!flyer_ || flyer_->getPositionY() >= kCrashLine * gridScaleY()) return true;
    flyer_->stopAllActions();
    unscheduleUpdate();
    stopAllActions();
    OVKSound::playEffect(kFallSound);
    gameOver();
    return false;
}

void FlappyFruit::collectItem() {
    for (int i = 0; i < itemCount_; ++i) {
        OVKImage* item = item_[i];
        // Collected items are hidden, not removed, so visibility is the mark that keeps an item
        // from scoring twice.
        if (!item || !item->isVisible() || !hits(item)) continue;
        item->setVisible(false);
        OVKSound::playEffect(kVoices[engine::arc4random() % 10]);
        OVKSound::playEffect(kCoinSound);

        // Slots are used in turn, so when all have been used the oldest blast is taken over first.
        const int k = nextBlast_;
        nextBlast_ = (nextBlast_ + 1) % kBlastPool;
        if (OVKImage* blast = blast_[k]) {
            // The slot's action is about to be run again, so an earlier run must be ended first.
            // That run also left the sprite grown and faded, which is why scale and opacity are
            // reset before it is shown.
            blast->stopAllActions();
            blast->setPosition(item->getPosition());
            blast->setScale(0);
            blast->setOpacity(255);
            blast->setVisible(true);
            blast->runAction(blastGrow_[k].get());
        }
        if (engine::ParticleSystem* stars = blastStars_[k]) {
            stars->setPosition(item->getPosition());
            stars->resetSystem();
        }

        frame_.addScore(1);
        // Stored at once; the file write waits for the end, as it may not run every frame.
        engine::Settings& settings = engine::Settings::instance();
        // Only a score above the stored one is written: with 7 stored, the eighth point stores 8
        // and marks it for the file write, while a seventh changes nothing.
        if (settings.getInteger(kHighScoreKey) < frame_.score()) {
            settings.setInteger(kHighScoreKey, frame_.score());
            highScoreUnsaved_ = true;
        }
        // At most one item is taken per call. If the hit box touches two, the second stays visible
        // and is tested again on the next frame.
        return;
    }
}

// Ends the game as a pillar does, with the flyer dropping to the ground line in 0.5 s, but marks
// the frame as over before anything is stopped.
void FlappyFruit::onTimeUp() {
    if (flyer_) {
        flyer_->stopAllActions();
        flyer_->runAction(
            engine::MoveTo::create(kDropTime, {flyer_->getPositionX(), kCrashLine * gridScaleY()}));
    }
    frame_.setGameOver(true);
    unscheduleUpdate();
    stopAllActions();
    unscheduleAllSelectors();
    gameOver();
}

void FlappyFruit::gameOver() {
    const float flyerX = flyer_ ? flyer_->getPositionX() : 0;
    // The board needs an x in the scrolled world, so it is taken from the flyer. With sx = 1 and
    // the flyer at 1184, the board is given 984.
    frame_.createScoreboard(flyerX - kFlyerLead * gridScaleX());
    endGame();
    flushHighScore();
}

void FlappyFruit::flushHighScore() {
    if (!highScoreUnsaved_) return;
    // Cleared before the write, so gameOver followed by onExit writes the file once for the same
    // record.
    highScoreUnsaved_ = false;
    engine::Settings::instance().flush();
}

void FlappyFruit::onExit() {
    // Covers leaving in the middle of a game, when gameOver has not yet written a new record.
    flushHighScore();
    MiniGameScreen::onExit();
}

void FlappyFruit::ShowScoreboard() {
    OVKSound::playEffect(kFailSound);
    // Clears this layer's timers before the base method runs, so that anything the base schedules
    // is kept.
    unscheduleAllSelectors();
    MiniGameScreen::ShowScoreboard();
}
