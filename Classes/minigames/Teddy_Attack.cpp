/*
 * Runs a loop that feeds itself: Level_Counter picks chimneys and starts their throw timers, a
 * throw sends an object up by a sequence, and the last step of that sequence removes it and calls
 * Level_Counter again. A tap settles score, clock and effects; a hit object finishes its sequence
 * unseen, so the loop goes on. The score picks the band that sets the number of chimneys, the
 * timing and the object types. Effect sprites and their actions are made once per chimney and
 * restarted on demand. The clock, or a bomb with little time left, leads to endGame.
 */
#include "minigames/Teddy_Attack.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "kit/OVKTimer.h"
#include "minigames/TeddyAttackBand.h"
#include "shell/GameState.h"

namespace {

constexpr float kRowX[3] = {173, 381, 583};
constexpr float kBaseY[3] = {550, 335, 135};
constexpr float kInnerY[3] = {565, 350, 150};
constexpr float kGrassX[3][3] = {{177, 385, 587}, {176, 384, 586}, {174, 382, 584}};
constexpr float kGrassY[3] = {517, 309, 102};
constexpr const char* kGrassFiles[3] = {"GrassCut1.png", "GrassCut2.png", "GrassCut3.png"};
// Layers run per row: inner side, object, bubble, front, so an object rises from behind its front.
// Later rows stand lower on the screen and draw over earlier ones: row 1 uses 6 to 9, row 2 uses 9
// to 12.
constexpr int kObjectZ[3] = {1, 7, 10};
constexpr int kBubbleZ[3] = {2, 8, 11};
constexpr int kInnerZ[3] = {1, 6, 9};
constexpr int kFrontZ[3] = {6, 9, 12};  // grass and outer side

constexpr const char* kObjectFiles[Teddy_Attack::kTypes] = {
    "Throw_Objetc1.png", "Throw_Objetc2.png", "Throw_Objetc3.png", "Throw_Objetc4.png",
    "Throw_Objetc5.png"};
// Only types 1 and 3 come in bubbles.
constexpr const char* kBubbleFiles[Teddy_Attack::kTypes] = {
    "Throw_Objetc1_2.png", nullptr, "Throw_Objetc3_2.png", nullptr, nullptr};

constexpr float kRise = 100, kSink = -50;  // design units from the base point
constexpr float kRiseTime = 0.1f, kSinkTime = 0.05f;

constexpr const char* kFont = "debussy";
constexpr int kInterfaceZ = 15;
constexpr int kLevelUpZ = 55;
constexpr int kTouchZ = 50;
constexpr int kBurstZ = 25, kSignZ = 30;
const engine::Vec2 kParked{1000000, 1000000};

constexpr float kTapFrameDelay = 0.05f, kBubbleFrameDelay = 0.1f, kBlastFrameDelay = 0.1f;
constexpr float kSignTime = 0.3f, kSignRise = 100;
constexpr float kLevelUpWait = 0.3f, kLevelUpMove = 0.5f, kLevelUpFade = 1.0f;
constexpr float kLevelUpShrink = 0.5f, kLevelUpEndScale = 0.3f;

constexpr float kClockDelay = 3.0f;
constexpr unsigned kClockTicks = 5000;
constexpr float kGameOverDelay = 3.0f;
constexpr int kClockStep = 5;
constexpr int kWarnAt = 10;

constexpr const char* kPeepSound = "TA_Teddy_Peep_Out.ogg";
constexpr const char* kBombPeepSound = "bomb peep out.ogg";
constexpr const char* kHitSound = "hit on object.ogg";
constexpr const char* kBlastSound = "blast .ogg";
constexpr const char* kHurrySound = "TA_Quick_Quick_Be_Careful.ogg";
constexpr const char* kGameOverSound = "Game_Over.ogg";
constexpr const char* kGreatJobSound = "TA_Wow_Great_Job.ogg";
constexpr const char* kDontHitSound = "TA_Dont_Hit_Tha_Boom.ogg";
constexpr const char* kWrongTapSounds[4] = {"Wrong_Tap_1.ogg", "Wrong_Tap_2.ogg", "Wrong_Tap_3.ogg",
                                            "Wrong_Tap_4.ogg"};
constexpr const char* kTimePlus = "Time_Plus.png";
constexpr const char* kTimeMinus = "Time_Minus.png";
constexpr const char* kTouchPicture = "Touch_4.png";

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kTypeOneTint{224, 163, 250};
constexpr engine::Color3B kTwoPointTint{255, 255, 0};

// Entry i belongs to chimney i + 1. Starting, testing and stopping a throw timer all go through
// this table, so they use the same selector.
const engine::SEL_SCHEDULE kThrows[Teddy_Attack::kChimneys] = {
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney1_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney2_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney3_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney4_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney5_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney6_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney7_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney8_Out),
    schedule_selector(Teddy_Attack::Throw_Objetc_Chimney9_Out),
};

// A draw in [0, 1).
double unitDraw() {
    return engine::arc4random() / 4294967296.0;
}

// Frames "<prefix>%d<suffix>" for %d = 1 .. count, read now.
engine::Animation* framesOf(const char* prefix, const char* suffix, int count, float delay) {
    engine::Animation* animation = engine::Animation::create(delay);
    for (int i = 1; i <= count; ++i) {
        char file[40];
        std::snprintf(file, sizeof file, "%s%d%s", prefix, i, suffix);
        animation->addSpriteFrameWithFileName(file);
    }
    return animation;
}

bool hits(const engine::Node* node, engine::Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

void showNumber(engine::Label* label, const char* format, int value) {
    if (!label) return;
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

}  // namespace

// Row is index / 3 and column index % 3: index 5 gives row 1, column 2, design point (583, 335).
engine::Vec2 Teddy_Attack::basePoint(int index) const {
    return grid(kRowX[index % 3], kBaseY[index / 3]);
}

OVKImage* Teddy_Attack::addImage(const char* file, engine::Vec2 design, int z) {
    OVKImage* image = OVKImage::imageAdd(file);
    if (!image) return nullptr;
    image->setPosition(grid(design.x, design.y));
    image->setScale(gridScaleX(), gridScaleY());
    addChild(image, z);
    return image;
}

engine::Label* Teddy_Attack::addLabel(const char* text, float size, engine::Vec2 design, int z) {
    engine::Label* label = engine::Label::create(text, kFont, size);
    if (!label) return nullptr;
    label->setPosition(grid(design.x, design.y));
    label->setScale(gridScaleX(), gridScaleY());
    addChild(label, z);
    return label;
}

// Differs from addImage in two ways: the sprite waits far outside the screen until it is first
// used, and it has one scale for both axes, so bursts keep their proportions.
OVKImage* Teddy_Attack::addEffect(const char* file, int z) {
    OVKImage* image = OVKImage::imageAdd(file);
    if (!image) return nullptr;
    image->setPosition(kParked);
    image->setScale(gridScale());
    addChild(image, z);
    return image;
}

void Teddy_Attack::buildBackground() {
    Teddy_Attack_Lvl_Count = 0;
    background_ = addImage("Hit_It_Ipad_Bg.png", {384, 512}, 0);
    particles_ = engine::ParticleSystem::create("all_puzzles_fullscreen.plist");
    if (particles_) {
        particles_->setPosition(grid(512, 384));
        particles_->setScale(gridScaleX(), gridScaleY());
        addChild(particles_);
    }
}

bool Teddy_Attack::buildGame() {
    buildChimneys();
    buildInterface();
    buildEffects();
    CreateScoreboard();
    // The clock starts after a delay of 3 s. The first throws are timed at 3.0 to 3.5 s, so hardly
    // any clock time passes before an object appears.
    OVKTimer::OVKSchedule(this, schedule_selector(Teddy_Attack::TimerClock), 1.0f, kClockTicks - 1,
                          kClockDelay);
    Level_Counter();
    return true;
}

void Teddy_Attack::buildChimneys() {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x = kRowX[column];
            addImage("Hit_It_Box_Inner_Side.png", {x, kInnerY[row]}, kInnerZ[row]);
            addImage(kGrassFiles[row], {kGrassX[row][column], kGrassY[row]}, kFrontZ[row]);
            addImage("Hit_It_Box_Outer_Side.png", {x, kBaseY[row]}, kFrontZ[row]);
        }
    }
}

void Teddy_Attack::buildInterface() {
    if (OVKImage* panel = OVKImage::imageAdd("Score_Level_Panel.png")) {
        panel->setAnchorPoint({0.5f, 1});
        panel->setPosition(grid(384, 1000));
        panel->setScale(gridScaleX(), gridScaleY());
        addChild(panel, kInterfaceZ);
    }
    addImage("Time_Counter.png", {128, 945}, kInterfaceZ);
    // Each pair: black first, the white one over it.
    clockLabel_[0] = addLabel("40", 40, {153, 939}, kInterfaceZ);
    clockLabel_[1] = addLabel("40", 40, {155, 941}, kInterfaceZ);
    levelLabel_[0] = addLabel("Level 1", 40, {382, 943}, kInterfaceZ);
    levelLabel_[1] = addLabel("Level 1", 40, {384, 945}, kInterfaceZ);
    addImage("TA_Counter.png", {640, 950}, kInterfaceZ);
    scoreLabel_[0] = addLabel("00", 40, {665, 945}, kInterfaceZ);
    scoreLabel_[1] = addLabel("00", 40, {667, 947}, kInterfaceZ);
    levelUpLabel_[0] = addLabel("Level Up", 80, {514, 382}, kLevelUpZ);
    levelUpLabel_[1] = addLabel("Level Up", 80, {512, 384}, kLevelUpZ);
    for (int i = 0; i < 2; ++i) {
        for (engine::Label* label : {clockLabel_[i], levelLabel_[i], scoreLabel_[i]})
            if (label) label->setColor(i == 0 ? kBlack : kWhite);
        engine::Label* label = levelUpLabel_[i];
        if (!label) continue;
        label->setColor(i == 0 ? kBlack : kWhite);
        // Unseen until Level_Up_Animation runs. The sequence below starts with zero-time steps
        // that restore opacity and scale, because a run ends faded out and at 0.3 of the scale.
        label->setScale(0);
        label->setOpacity(0);
        const engine::Vec2 to = levelLabel_[i] ? levelLabel_[i]->getPosition()
                                               : grid(i == 0 ? 382 : 384, i == 0 ? 943 : 945);
        // After 0.3 s the text moves and shrinks for 0.5 s while it fades for 1 s, so the second
        // half of the fade happens at rest on the level label; 1.3 s in all.
        levelUp_[i] = engine::Sequence::create(
            {engine::FadeIn::create(0), engine::ScaleTo::create(0, gridScale()),
             engine::DelayTime::create(kLevelUpWait),
             engine::Spawn::create(
                 {engine::MoveTo::create(kLevelUpMove, to), engine::FadeOut::create(kLevelUpFade),
                  engine::ScaleTo::create(kLevelUpShrink, kLevelUpEndScale * gridScale())})});
    }
    touchMarker_ = addEffect(kTouchPicture, kTouchZ);
}

void Teddy_Attack::buildEffects() {
    // Pictures switched to later, held here so that no tap or throw reads a file.
    const char* kept[] = {kObjectFiles[0], kObjectFiles[1], kObjectFiles[2], kObjectFiles[3],
                          kObjectFiles[4], kBubbleFiles[0], kBubbleFiles[2], kTimePlus,
                          kTimeMinus,      kTouchPicture};
    int n = 0;
    // kept_ needs room for every entry of the list. touchesBegan drops unused textures, and these
    // references keep the pictures loaded between uses.
    for (const char* file : kept) kept_[n++] = engine::TextureCache::instance().addImage(file);

    tapFrames_ = framesOf("Tap_Blast_", "_Anim.png", 9, kTapFrameDelay);
    bubbleFrames_ = framesOf("Tap_Blast_", "_Anim.png", 9, kBubbleFrameDelay);
    blastFrames_ = framesOf("Blast_", "_Anim.png", 13, kBlastFrameDelay);
    touchFrames_ = framesOf("Touch_", ".png", 4, kTapFrameDelay);
    touchAnimate_ = engine::Animate::create(touchFrames_.get());

    // One sprite and one action of each sort per chimney: effects of different chimneys can
    // overlap, and a running action serves a single node. The frames themselves are shared.
    for (int i = 0; i < kChimneys; ++i) {
        bubbleBurst_[i] = addEffect("ObjectCover_Bubble1.png", kBurstZ);
        tapBurst_[i] = addEffect("Tap_Blast_1_Anim.png", kBurstZ);
        timeSign_[i] = addEffect(kTimePlus, kSignZ);
        bombBlast_[i] = addEffect("Blast_1_Anim.png", kBurstZ);
        tapAnimate_[i] = engine::Animate::create(tapFrames_.get());
        bubbleAnimate_[i] = engine::Animate::create(bubbleFrames_.get());
        blastAnimate_[i] = engine::Animate::create(blastFrames_.get());
        // Appears, rises 100 units, then fades, 0.3 s each. MoveBy is relative, so the starting
        // point has to be set before each run.
        clockRise_[i] = engine::Sequence::create(
            {engine::FadeIn::create(kSignTime),
             engine::MoveBy::create(kSignTime, {0, kSignRise * gridScaleY()}),
             engine::FadeOut::create(kSignTime)});
    }
    for (const char* sound : {kPeepSound, kBombPeepSound, kHitSound, kBlastSound, kHurrySound,
                              kGameOverSound, kGreatJobSound, kDontHitSound, kWrongTapSounds[0],
                              kWrongTapSounds[1], kWrongTapSounds[2], kWrongTapSounds[3]})
        OVKSound::preloadEffect(sound);
}

// Only stores and shows the points. The level follows later, when an object has gone and
// Level_Counter looks at score_.
void Teddy_Attack::setScore(int score) {
    score_ = score;
    for (engine::Label* label : scoreLabel_) showNumber(label, "%d", score);
}

void Teddy_Attack::setClock(int seconds) {
    clock_ = seconds;
    for (engine::Label* label : clockLabel_) showNumber(label, "%d", seconds);
}

// The tick from 1 to 0 shows 0 and returns; the game ends one tick later.
// Throw_Chimney_Object_Mash also calls this with clock_ set to 0 to end the game at once.
void Teddy_Attack::TimerClock(float) {
    if (clock_ > 0) {
        setClock(clock_ - 1);
        // Plays only when a tick lands on 10; a time bonus can lift the clock above it and bring
        // the sound again.
        if (clock_ == kWarnAt) OVKSound::playEffect(kHurrySound);
        return;
    }
    endGame();
}

void Teddy_Attack::endGame() {
    // Must precede OVKScheduleOnce, or GameOverAction would be cancelled with the rest.
    unscheduleAllSelectors();
    Teddy_Attack_Lvl_Count = score_;
    OVKTimer::OVKScheduleOnce(this, schedule_selector(Teddy_Attack::GameOverAction),
                              kGameOverDelay);
    OVKSound::playEffect(kGameOverSound);
    ShowScoreboard();
    frame_.setScore(Teddy_Attack_Lvl_Count);
    frame_.applyBestScore();
    // From here on touches go to the board, so a bomb cannot end the game a second time.
    frame_.setGameOver(true);
}

void Teddy_Attack::ShowScoreboard() {
    // A bomb can end the game while the labels still show up to 5; they are brought to 0 here.
    for (engine::Label* label : clockLabel_) showNumber(label, "%d", 0);
    MiniGameScreen::ShowScoreboard();
}

void Teddy_Attack::GameOverAction(float) {
    OVKSound::playEffect(kGreatJobSound);
    unschedule(schedule_selector(Teddy_Attack::TimerClock));
    // endGame has stopped these once, but objects still up at that moment finish their sequence,
    // call Level_Counter and may start new timers. Those are stopped here, and stopped_ bars any
    // later start.
    for (engine::SEL_SCHEDULE selector : kThrows) unschedule(selector);
    stopped_ = true;
}

void Teddy_Attack::showLevel() {
    for (engine::Label* label :
         {levelLabel_[0], levelLabel_[1], levelUpLabel_[0], levelUpLabel_[1]})
        showNumber(label, "Level %d", level_);
}

void Teddy_Attack::Level_Counter() {
    // A gone object frees one place in the selection, which RND_NO_GENERATOR fills again. A level
    // seen for the first time starts the selection over: going from 270 to 271 points lowers the
    // target from 9 to 6, and without the reset a count of 8 would block new picks until it fell
    // below 6.
    --selectionCount_;
    const int n = TeddyAttackBand::levelOf(score_);
    if (!entered_[n]) {
        entered_[n] = true;
        level_ = n;
        showLevel();
        selectionCount_ = 0;
        for (bool& flag : selected_) flag = false;
        if (n >= 2) Level_Up_Animation();
    }
    RND_NO_GENERATOR();
}

void Teddy_Attack::Level_Up_Animation() {
    const engine::Vec2 from[2] = {grid(384, 510), grid(384, 512)};
    for (int i = 0; i < 2; ++i) {
        if (!levelUpLabel_[i] || !levelUp_[i]) continue;
        levelUpLabel_[i]->stopAllActions();
        levelUpLabel_[i]->setPosition(from[i]);
        levelUpLabel_[i]->runAction(levelUp_[i].get());
    }
}

void Teddy_Attack::RND_NO_GENERATOR() {
    const TeddyAttackBand& band = TeddyAttackBand::of(score_);
    if (selectionCount_ < 0) selectionCount_ = 0;
    // Draws until the band's number is reached. When an object has gone at target 2 the count is
    // 1, so one chimney is drawn; after a new level it is 0 and the full number is drawn. The
    // largest target is 9, the number of chimneys, so a free one can be found.
    while (selectionCount_ < band.target) {
        const int k = int(engine::arc4random() % kChimneys);
        if (selected_[k]) continue;
        selection_[selectionCount_] = k + 1;
        selected_[k] = true;
        ++selectionCount_;
    }
    for (int i = 0; i < kChimneys; ++i) {
        if (!selected_[i]) continue;
        // The flags are spent here while selectionCount_ stays, so the next call may draw any
        // chimney, even one in use; Start_Throwing_Object skips it if its object is out.
        selected_[i] = false;
        const float u = float(engine::arc4random() * 0.5 / 4294967295.0);
        Start_Throwing_Object(i, band.base + u);
    }
}

void Teddy_Attack::Start_Throwing_Object(int index, float interval) {
    if (stopped_ || out_[index]) return;
    unschedule(kThrows[index]);
    OVKTimer::OVKSchedule(this, kThrows[index], interval);
}

bool Teddy_Attack::isThrowScheduled(int index) const {
    return isScheduled(kThrows[index]);
}

void Teddy_Attack::throwOut(int index) {
    Throw_Objetc_Chimney_Out(index, kObjectZ[index / 3], kBubbleZ[index / 3]);
}

int Teddy_Attack::Complexity_Calculator() {
    const TeddyAttackBand& band = TeddyAttackBand::of(score_);
    // v is 1..50. At 75 points the band has t1 25, t25 45 and t3 50: v = 20 is type 1, v = 40 is 2
    // or 5 by the bit, v = 48 is the clock, and no bomb can come.
    const int v = int(engine::arc4random() % 50) + 1;
    // The bit is drawn only where the draw falls on types 2 and 5.
    const bool twoOrFive = v > band.t1 && v <= band.t25;
    const int type = band.typeFor(v, twoOrFive && (engine::arc4random() & 1) != 0);
    if (type == kClockType) {
        // A side effect the caller relies on: Throw_Objetc_Chimney_Out reads the stay range after
        // this call.
        stayMin_ = TeddyAttackBand::kClockStayMin;
        stayMax_ = band.clockStayMax;
    } else {
        stayMin_ = TeddyAttackBand::kStayMin;
        stayMax_ = band.stayMax;
    }
    return type;
}

bool Teddy_Attack::ObjectCover_Complexity_Calculator() {
    // At 75 points the bubble range is 0 <= a < 20, two draws in five; the caller still drops the
    // bubble for types without a bubble picture.
    const int a = int(engine::arc4random() % 50);
    return TeddyAttackBand::of(score_).covers(a);
}

void Teddy_Attack::Throw_Objetc_Chimney_Out(int index, int objectZ, int bubbleZ) {
    const int type = Complexity_Calculator();
    OVKSound::playEffect(type == kBombType ? kBombPeepSound : kPeepSound);

    const engine::Vec2 base = basePoint(index);
    const engine::Vec2 up = base + engine::Vec2(0, kRise * gridScaleY());
    const engine::Vec2 down = base + engine::Vec2(0, kSink * gridScaleY());
    // In every band the whole trip ends before the shortest throw interval: at 100 points it takes
    // at most 0.1 + 1.2 + 0.05 = 1.35 s against 1.5 s. A longer stay or a shorter interval in the
    // table could let two objects of one chimney overlap.
    const float stay = float(stayMin_ + unitDraw() * (stayMax_ - stayMin_));

    OVKImage* object = OVKImage::imageAdd(kObjectFiles[type - 1]);
    if (!object) return;
    object->setPosition(base);
    object->setScale(gridScale());
    object->setTag(type);
    addChild(object, objectZ);
    object_[index] = object;
    out_[index] = true;
    object->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kRiseTime, up), engine::DelayTime::create(stay),
         engine::MoveTo::create(kSinkTime, down),
         engine::CallFuncN::create(
             [this, index](engine::Node* node) { Throw_Objetc_Chimney_In(node, index); })}));

    const bool covered = ObjectCover_Complexity_Calculator();
    bubble_[index] = false;
    if (!covered || !kBubbleFiles[type - 1]) return;
    // A reference to the array entry, so a bubble made here is kept and reused by later throws of
    // this chimney.
    OVKImage*& bubble = bubbleSprite_[index];
    if (!bubble) {
        bubble = OVKImage::imageAdd(kBubbleFiles[type - 1]);
        if (!bubble) return;
        addChild(bubble, bubbleZ);
    } else {
        bubble->stopAllActions();
        bubble->imageChange(kBubbleFiles[type - 1]);
    }
    bubble->setPosition(base);
    bubble->setScale(gridScale());
    bubble->setVisible(true);
    bubble_[index] = true;
    // The same three times as the object's, so both move as one. No callback is needed: the
    // object's end clears bubble_, and the sprite stays sunk behind the front.
    bubble->runAction(engine::Sequence::create({engine::MoveTo::create(kRiseTime, up),
                                                engine::DelayTime::create(stay),
                                                engine::MoveTo::create(kSinkTime, down)}));
}

void Teddy_Attack::Throw_Objetc_Chimney_In(engine::Node* node, int index) {
    out_[index] = false;
    bubble_[index] = false;
    // Cleared before the node goes, so no pointer to it is left, and only if it is this node, so
    // that a newer object would keep its entry.
    if (object_[index] == node) object_[index] = nullptr;
    node->removeFromParent();
    // Last, since it may start this chimney's timer, which Start_Throwing_Object refuses while
    // out_ is set.
    Level_Counter();
}

void Teddy_Attack::touchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    rememberLayerTouch(touches);
    engine::TextureCache::instance().removeUnusedTextures();
    if (frame_.isGameOver()) {
        frame_.boardTouch(touchPoint);
        return;
    }
    UserTouchAction(touchPoint);
    // From the last chimney down: lower rows draw over upper ones, so the object in front takes
    // the tap.
    for (int i = kChimneys - 1; i >= 0; --i) {
        if (!out_[i]) continue;
        if (bubble_[i]) {
            // While the bubble holds, the object under it cannot be hit. The first tap bursts the
            // bubble without points; a second one reaches the object.
            if (!hits(bubbleSprite_[i], touchPoint)) continue;
            bubble_[i] = false;
            bubbleSprite_[i]->setVisible(false);
            ObjectCover(i, bubbleSprite_[i]->getPosition());
            return;
        }
        OVKImage* object = object_[i];
        if (!hits(object, touchPoint)) continue;
        // Further taps pass this object by, yet it is not removed here: its sequence must run out
        // unseen, because the last step removes the node and keeps the selection going.
        out_[i] = false;
        object->setVisible(false);
        Throw_Chimney_Object_Mash(i, object->getTag(), object->getPosition());
        return;
    }
}

void Teddy_Attack::UserTouchAction(engine::Vec2 point) {
    if (!touchMarker_) return;
    touchMarker_->stopAllActions();
    touchMarker_->setPosition(point);
    touchMarker_->imageChange(kTouchPicture);
    if (touchAnimate_) touchMarker_->runAction(touchAnimate_.get());
}

void Teddy_Attack::Throw_Chimney_Object_Mash(int index, int type, engine::Vec2 point) {
    switch (type) {
        case 1:
        case 2:
        case 5:
            OVKSound::playEffect(kHitSound);
            setScore(score_ + (type == 1 ? 1 : 2));
            if (tapBurst_[index])
                tapBurst_[index]->setColor(type == 1 ? kTypeOneTint : kTwoPointTint);
            Bubble_Action(index, point);
            break;
        case kClockType:
            OVKSound::playEffect(kHitSound);
            setClock(clock_ + kClockStep);
            if (timeSign_[index]) timeSign_[index]->imageChange(kTimePlus);
            Clock_Action(index, point);
            break;
        case kBombType:
            OVKSound::playEffect(kBlastSound);
            if (clock_ > kClockStep) {
                setClock(clock_ - kClockStep);
            } else {
                // With 5 s or less the bomb ends the game: from 4 the clock is set to 0, and
                // TimerClock at 0 goes straight to endGame. The blast and the time sign still play
                // after that.
                clock_ = 0;
                TimerClock();
            }
            Bomb_Blast(index, point);
            if (timeSign_[index]) timeSign_[index]->imageChange(kTimeMinus);
            Clock_Action(index, point);
            break;
        default:
            break;
    }
}

namespace {
void play(OVKImage* sprite, engine::Action* action, engine::Vec2 point) {
    if (!sprite || !action) return;
    // The prepared action may still be running from an earlier hit; it is stopped so that it can
    // start over at the new point.
    sprite->stopAllActions();
    sprite->setPosition(point);
    sprite->runAction(action);
}
}  // namespace

void Teddy_Attack::Bubble_Action(int index, engine::Vec2 point) {
    play(tapBurst_[index], tapAnimate_[index].get(), point);
}

void Teddy_Attack::ObjectCover(int index, engine::Vec2 point) {
    if (bubbleBurst_[index]) bubbleBurst_[index]->setColor(kWhite);
    play(bubbleBurst_[index], bubbleAnimate_[index].get(), point);
}

void Teddy_Attack::Bomb_Blast(int index, engine::Vec2 point) {
    // Half the bombs give the fixed sound; the other half spread over four sounds, one in eight
    // each.
    if (engine::arc4random() & 1)
        OVKSound::playEffect(kWrongTapSounds[engine::arc4random() % 4]);
    else
        OVKSound::playEffect(kDontHitSound);
    play(bombBlast_[index], blastAnimate_[index].get(), point);
}

void Teddy_Attack::Clock_Action(int index, engine::Vec2 point) {
    play(timeSign_[index], clockRise_[index].get(), point);
}
