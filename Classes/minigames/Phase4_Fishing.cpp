/*
 * Drives a fishing game from a countdown through its levels to a lost boat. state_ decides what a
 * touch may do: start_game opens fishing, a catch makes it busy, and game_over_call opens it again
 * unless the level is complete or the boat is lost. Timers do the rest: generate_fish adds a fish
 * and a piece of garbage, Tap_Fish lowers the hook while the button is held, and Intersect_Fish
 * looks for a catch. Fish raise progress_ towards compelte_level and the bubble tap that starts
 * the next level; garbage fills garbageCount_ towards sinkBoat and level_failed.
 */
#include "minigames/Phase4_Fishing.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "minigames/FishingBob.h"

namespace {

// One row per level: seconds between spawns, then seconds for one crossing. Level 1 spawns every 3
// s and covers 2500 design units in 20 s, or 125 a second; level 10 spawns every 0.5 s and needs 4
// s, or 625 a second.
constexpr Phase4_Fishing::LevelTiming kLevels[Phase4_Fishing::kLastTimedLevel] = {
    {3.0f, 20}, {4.0f, 15}, {4.0f, 10}, {3.0f, 10}, {2.0f, 8},
    {1.0f, 6},  {1.0f, 4},  {0.5f, 4},  {0.5f, 4},  {0.5f, 4},
};

constexpr const char* kTapSound = "physical_Tap.ogg";
constexpr const char* kCountSounds[4] = {"Three_3.ogg", "Two_2.ogg", "One_1.ogg", "Go.ogg"};
constexpr const char* kCountFiles[4] = {"Count_3.png", "Count_2.png", "Count_1.png", "go.png"};
constexpr const char* kFishVoices[4] = {"good job.ogg", "good work.ogg", "hey got it again.ogg",
                                        "yes.ogg"};
constexpr const char* kLostVoices[5] = {"i am gona get.ogg", "i need to catch the fish fast.ogg",
                                        "try again you can do it.ogg", "oh no i lost my life.ogg",
                                        "opss.ogg"};

constexpr const char* kBubbleFont = "Magic Sound";
constexpr engine::Color3B kBlue{0, 0, 255};
constexpr engine::Color3B kTitleGreen{94, 136, 0};

// Controls, bar, bubbles and board.
constexpr int kControlZ = 10;
constexpr int kBoatZ = 3, kBoatFrontZ = 4, kCountZ = 6, kBurstZ = 5, kEndZ = 100;
constexpr int kCaughtGarbageZ = 3;
constexpr float kPressed = 0.9f, kPressTime = 0.1f;
constexpr unsigned char kPressedOpacity = 200;
constexpr float kBoatStepInterval = 0.01f, kHookStepInterval = 0.05f;
constexpr float kBoatMaxX = 600, kBoatMinX = 384;

// From 0.15 to full length in steps of 0.05 makes 17 steps, and at 27 units a step the hook ends
// 459 design units below its rest. At one step every 0.05 s that takes about 0.85 s. The values
// belong together: changing one alone parts the hook from the rope's end.
constexpr float kRopeRestScale = 0.15f, kRopeStep = 0.05f, kHookStep = 27;
constexpr float kLiftY = 500, kFishBelowHook = 20;
constexpr float kGarbageOnBoatDx = 325, kGarbageDropY = 570, kGarbageRestY = 530;

constexpr float kBarFishClimb = 23;
constexpr engine::Vec2 kBarFishStart{75, 153}, kBarFishReset{95, 153};

const engine::Vec2 kParked{10000000, 10000000};

// A 32-bit draw as a fraction in [0, 1).
double uniform() {
    // The division is done in double because a float would round the largest draw, 4294967295, up
    // to 2^32 and give exactly 1.
    return double(engine::arc4random()) / 4294967296.0;
}

}  // namespace

Phase4_Fishing::LevelTiming Phase4_Fishing::timingOf(int level) {
    // A level outside the table takes the nearest row: 0 reads level 1, and levels past the last
    // timed one keep its pace.
    return kLevels[std::clamp(level, 1, kLastTimedLevel) - 1];
}

OVKImage* Phase4_Fishing::fish(int tag) const {
    // A tag is the first tag plus the list index. This holds because generate_fish pushes one
    // entry for each tag, null included; removing an entry would shift the tags after it.
    const int i = tag - kFirstFishTag;
    return i >= 0 && i < int(fish_.size()) ? fish_[i] : nullptr;
}

OVKImage* Phase4_Fishing::garbage(int tag) const {
    const int i = tag - kFirstGarbageTag;
    return i >= 0 && i < int(garbage_.size()) ? garbage_[i] : nullptr;
}

bool Phase4_Fishing::buildGame() {
    buildScenery();
    buildControls();
    buildLine();
    buildBar();
    buildBubbles();
    buildCountdown();
    buildEndBoard();
    // The swim animations made here must exist before the first generate_fish call below.
    prepareEffects();
    // Roughly an hour of the fastest spawning, so spawns do not regrow the lists.
    fish_.reserve(8192);
    garbage_.reserve(8192);

    OVKSound::playEffect(kCountSounds[0]);
    runCountdownStep(0, callfunc_selector(Phase4_Fishing::change_number));
    // The first fish and garbage start at once, so they are already on their way during the
    // countdown; the timer brings the next pair 3 s later.
    generate_fish(0);
    schedule(schedule_selector(Phase4_Fishing::generate_fish), timingOf(1).spawnInterval);
    // Without an interval the catch test runs once a frame.
    schedule(schedule_selector(Phase4_Fishing::Intersect_Fish));
    return true;
}

void Phase4_Fishing::buildScenery() {
    const float sx = gridScaleX(), sy = gridScaleY();
    if (OVKImage* background = OVKImage::imageAdd(this, "Fishing_Bg.png")) {
        background->setPosition(grid(384, 512));
        background->setScale(sx, sy);
    }
    if (OVKImage* water = OVKImage::imageAdd(this, "Water_Ani1.png")) {
        water->setPosition(grid(384, 505));
        water->setScale(sx, sy);
        engine::Animation* waves = engine::Animation::create(0.1f);
        char file[32];
        // Twenty frames of 0.1 s make a wave loop of 2 s.
        for (int i = 1; i <= 20; ++i) {
            std::snprintf(file, sizeof file, "Water_Ani%d.png", i);
            waves->addSpriteFrameWithFileName(file);
        }
        water->runAction(engine::RepeatForever::create(engine::Animate::create(waves)));
    }
    // Makes a new action on each call, as the two hull pictures run one each at the same time.
    // Equal values here and for the rope in buildLine keep the three moving together.
    const auto bob = [sy] {
        return engine::RepeatForever::create(FishingBob::create(5, 5 * sy, 2));
    };
    boat_ = OVKImage::imageAdd("Fishing_Ship.png");
    if (boat_) {
        boat_->setPosition(grid(539, 580));
        boat_->setScale(sx, sy);
        addChild(boat_, kBoatZ);
        boat_->runAction(bob());
    }
    boatFront_ = OVKImage::imageAdd("Fishing_Ship1.png");
    if (boatFront_) {
        boatFront_->setPosition(grid(539, 580));
        boatFront_->setScale(sx, sy);
        addChild(boatFront_, kBoatFrontZ);
        boatFront_->runAction(bob());
    }
    if (engine::ParticleSystem* bubbles =
            engine::ParticleSystem::create("Bubble_Underwater.plist")) {
        bubbles->setPosition(grid(525, 77));
        bubbles->setScale(sx, sy);
        addChild(bubbles);
    }
}

void Phase4_Fishing::buildControls() {
    const float s = gridScale();
    // Pairs each member pointer with its picture and place. The loop stores the result even when
    // it is null, so code that uses a control has to check it.
    const struct {
        OVKImage** node;
        const char* file;
        engine::Vec2 at;
    } controls[] = {
        {&leftArrow_, "Cat_Stunt_back.png", {111, 70}},
        {&rightArrow_, "Cat_Stunt_next.png", {680, 70}},
        {&fishButton_, "Fish_Button.png", {538, 70}},
    };
    for (const auto& control : controls) {
        OVKImage* image = OVKImage::imageAdd(control.file);
        *control.node = image;
        if (!image) continue;
        image->setPosition(grid(control.at.x, control.at.y));
        image->setScale(s);
        addChild(image, kControlZ);
    }
}

void Phase4_Fishing::buildLine() {
    const float sx = gridScaleX(), sy = gridScaleY();
    rope_ = OVKImage::imageAdd(this, "Fishing_Rod_Rope1.png");
    if (rope_) {
        // Anchored at its top centre, the rope grows downward when Tap_Fish raises its vertical
        // scale, and its upper end stays at the rod.
        rope_->setAnchorPoint({0.5f, 1});
        rope_->setPosition(grid(326, 663));
        rope_->setScale(sx, kRopeRestScale * sy);
        rope_->runAction(engine::RepeatForever::create(FishingBob::create(5, 5 * sy, 2)));
    }
    hook_ = OVKImage::imageAdd(this, "Fishing_Hook.png");
    if (hook_) {
        hook_->setPosition(grid(326, kHookRestY));
        hook_->setScale(sx, sy);
    }
    // An invisible guide: its x says where a catch hangs and where the catch burst fires.
    // shiftBoat moves it with the boat, and the hook's x stands in when the picture is missing.
    marker_ = OVKImage::imageAdd(this, "blue_bubble.png");
    if (marker_) {
        marker_->setPosition(grid(330, 382));
        marker_->setScale(sx, sy);
        marker_->setVisible(false);
    }
}

void Phase4_Fishing::buildBar() {
    const float s = gridScale();
    if (engine::Sprite* fill = engine::Sprite::create("Phase6_loading2.png")) {
        progressBar_ = engine::ProgressTimer::create(fill);
        progressBar_->setMidpoint({0.5f, 0});
        progressBar_->setBarChangeRate({0, 1});
        progressBar_->setPercentage(0);
        progressBar_->setPosition(grid(100, 375));
        progressBar_->setScale(s);
        addChild(progressBar_, kControlZ);
    }
    barFrame_ = OVKImage::imageAdd("Phase6_loading3.png");
    if (barFrame_) {
        barFrame_->setPosition(grid(100, 375));
        barFrame_->setScale(s);
        addChild(barFrame_, kControlZ);
    }
    // Called after the frame is made because setLatch also sets the frame's opacity.
    setLatch(true);
    barFish_ = OVKImage::imageAdd("Fish10_3.png");
    if (barFish_) {
        barFish_->setPosition(grid(kBarFishStart.x, kBarFishStart.y));
        barFish_->setScale(0.5f * gridScaleX(), 0.5f * gridScaleY());
        addChild(barFish_, kControlZ);
    }
    // Keeps the height that the finished climbs add up to, apart from where the fish is now, since
    // a climb may still be running when the level completes.
    barFishTop_ = grid(kBarFishStart.x, kBarFishStart.y).y;
    if (OVKImage* decoration = OVKImage::imageAdd("Phase6_loading1.png")) {
        decoration->setFlipX(true);
        decoration->setPosition(grid(80, 375));
        decoration->setScale(s);
        addChild(decoration, kControlZ);
    }
}

void Phase4_Fishing::buildBubbles() {
    const float s = gridScale();
    // Builds a bubble waiting below the screen with its caption centred on it. The label pointer
    // is optional: the level bubble passes one because its text changes with the level.
    const auto bubble = [this, s](float scale, const char* text, engine::Label** label) {
        OVKImage* image = OVKImage::imageAdd("Bubble_LevelUp.png");
        if (!image) return image;
        image->setPosition(grid(384, -300));
        image->setScale(scale * s);
        addChild(image, kControlZ);
        engine::Label* caption = engine::Label::create(text, kBubbleFont, 100);
        if (caption) {
            const engine::Size size = image->getContentSize();
            caption->setPosition(size.width / 2, size.height / 2);
            caption->setColor(kBlue);
            image->addChild(caption);
        }
        if (label) *label = caption;
        return image;
    };
    levelUpBubble_ = bubble(0.4f, "Level Up", nullptr);
    levelBubble_ = bubble(0.5f, "Level 1", &levelLabel_);
    splash_ = OVKImage::imageAdd("split.png");
    if (splash_) {
        splash_->setPosition(grid(384, 512));
        splash_->setScale(0);
        addChild(splash_, kControlZ);
    }
}

void Phase4_Fishing::buildCountdown() {
    for (int i = 0; i < 4; ++i) {
        OVKImage* image = OVKImage::imageAdd(kCountFiles[i]);
        countNodes_[i] = image;
        if (!image) continue;
        image->setPosition(grid(384, 512));
        image->setScale(gridScaleX(), gridScaleY());
        image->setVisible(false);
        addChild(image, kCountZ);
    }
}

void Phase4_Fishing::buildEndBoard() {
    endBox_ = engine::MenuItemImage::create("Level_Complete_BOX.png", "Level_Complete_BOX.png");
    // The board's items stay hidden until they grow: an item at scale 0 has no inverse
    // transform, and the menu would then take touches anywhere over its picture's size.
    if (endBox_) {
        endBox_->setScale(0);
        endBox_->setVisible(false);
        endBoxMenu_ = engine::Menu::create({endBox_});
        endBoxMenu_->setPosition(grid(395, 512));
        addChild(endBoxMenu_, kEndZ);
    }
    // Both items call Setting_Method, which tells them apart by tag.
    const auto item = [this](const char* file, int tag, engine::Vec2 offset) {
        engine::MenuItemImage* image = engine::MenuItemImage::create(
            file, file, this, menu_selector(Phase4_Fishing::Setting_Method));
        if (!image) return image;
        image->setTag(tag);
        image->setPosition(grid(offset.x, offset.y));
        image->setScale(0);
        image->setVisible(false);
        return image;
    };
    endHome_ = item("LFD_home.png", kEndHomeTag, {-200, -100});
    endReplay_ = item("level_complete_REPLAY.png", kEndReplayTag, {200, -100});
    endMenu_ = engine::Menu::create({endHome_, endReplay_});
    addChild(endMenu_, kEndZ);
    endTitle_ = engine::Label::create("Game Over", "GROBOLD", 100);
    if (endTitle_) {
        endTitle_->setColor(kTitleGreen);
        endTitle_->setPosition(grid(384, 640));
        endTitle_->setScale(0);
        addChild(endTitle_, kEndZ);
    }
}

void Phase4_Fishing::prepareEffects() {
    char file[32];
    for (int kind = 1; kind <= kFishKinds; ++kind) {
        // Three frames of 0.3 s give a swim cycle of 0.9 s. The animation is shared by the fish of
        // one kind, and each fish gets its own Animate on it.
        engine::Animation* swim = engine::Animation::create(0.3f);
        for (int frame = 1; frame <= 3; ++frame) {
            std::snprintf(file, sizeof file, "Fish%d_%d.png", kind, frame);
            swim->addSpriteFrameWithFileName(file);
        }
        swim_[kind - 1] = swim;
    }
    const float sx = gridScaleX(), sy = gridScaleY();
    // The bursts are made once and get their parent at the first fire, so later bursts load no
    // files.
    starFish_ = engine::ParticleSystem::create("StarFish_Particle.plist");
    smiley_ = engine::ParticleSystem::create("Pink_Smiley_Particle_Bg.plist");
    bubbleBurst_ = engine::ParticleSystem::create("Bubble_Explosion_Particle.plist");
    for (engine::ParticleSystem* burst : {starFish_.get(), smiley_.get(), bubbleBurst_.get()})
        if (burst) burst->setScale(sx, sy);
}

void Phase4_Fishing::fire(engine::ParticleSystem* burst, engine::Vec2 at, int z) {
    if (!burst) return;
    burst->setPosition(at);
    // After its first use the burst is already a child of the layer, so it can only change its z
    // order; adding it again would break the rule of one parent.
    if (burst->getParent())
        reorderChild(burst, z);
    else
        addChild(burst, z);
    // Restarts the system, so firing again before a burst has ended begins it anew at the new
    // place.
    burst->resetSystem();
}

void Phase4_Fishing::runCountdownStep(int step, engine::SEL_CallFunc then) {
    const float s = gridScale();
    // The callback is the last action of the step, so one step starts the next only after its own
    // picture is hidden. Both paths below last 1 s.
    engine::CallFunc* next = engine::CallFunc::create(this, then);
    OVKImage* node = countNodes_[step];
    if (!node) {
        // Without the picture the countdown keeps its timing.
        runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), next}));
        return;
    }
    node->runAction(
        engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.5f, 1.1f * s),
                                  engine::ScaleTo::create(0.5f, s), engine::Hide::create(), next}));
}

void Phase4_Fishing::change_number() {
    // Step 3 is the last one and hands over to start_game; steps 1 and 2 come back here. With the
    // first step run by buildGame, four steps of 1 s open the fishing about 4 s after the build.
    if (countStep_ >= 3) return;
    ++countStep_;
    OVKSound::playEffect(kCountSounds[countStep_]);
    runCountdownStep(countStep_, countStep_ == 3
                                     ? callfunc_selector(Phase4_Fishing::start_game)
                                     : callfunc_selector(Phase4_Fishing::change_number));
}

void Phase4_Fishing::start_game() {
    OVKSound::playEffect("i need to catch the fish fast.ogg");
    // From here touchesBegan lets the arrows and the fish button work.
    state_ = kFishing;
    floatLevelBubble();
}

void Phase4_Fishing::floatLevelBubble() {
    if (!levelBubble_) return;
    // The bubble rises to the top in 5 s, hides, and travels back unseen for another 5 s to a
    // random x at the bottom, from where the next level's float begins.
    const float x = 1 + float(engine::arc4random() % 1024) * gridScaleX();
    levelBubble_->runAction(engine::Sequence::create(
        {engine::Show::create(), engine::MoveTo::create(5, grid(512, 1100)), engine::Hide::create(),
         engine::MoveTo::create(5, {x, 0})}));
}

void Phase4_Fishing::generate_fish(float) {
    ++fishTag_;
    ++garbageTag_;
    const int kind = int(engine::arc4random() % kFishKinds) + 1;
    const int piece = int(engine::arc4random() % kGarbageKinds) + 1;
    // Read at each spawn, so a new level's speed applies to new swimmers while those already
    // crossing keep theirs.
    swimDuration_ = timingOf(level_).swimDuration;
    const float sx = gridScaleX(), sy = gridScaleY();
    const float across = 2500 * sx;
    char file[32];

    // Garbage starts 500 to 1000 design units left of the screen and ends 2500 further on, between
    // 1500 and 2000, past the right edge.
    const float gx = float(-1000 + 500 * uniform()) * sx;
    const float gy = float(120 + 130 * uniform()) * sy;
    std::snprintf(file, sizeof file, "Garbage%d.png", piece);
    OVKImage* trash = OVKImage::imageAdd(file);
    // Pushed before the null check so that the list stays in step with the tags; the fish below
    // follow the same rule.
    garbage_.push_back(trash);
    if (trash) {
        trash->setPosition(gx, gy);
        trash->setScale(sx, sy);
        trash->setTag(garbageTag_);
        addChild(trash);
        trash->runAction(engine::MoveTo::create(swimDuration_, {gx + across, gy}));
    }

    // These kinds swim left to right, the others right to left.
    const bool fromLeft = kind == 6 || kind == 7 || kind == 9 || kind == 13;
    // Fish from the right start between 1100 and 1500 and end between -1400 and -1000. On level 1,
    // at 125 units a second, one starting at 1100 reaches the edge at 768 after about 2.7 s.
    const float fx =
        fromLeft ? float(-1000 + 500 * uniform()) * sx : float(1100 + 400 * uniform()) * sx;
    const float fy =
        fromLeft ? float(150 + 105 * uniform()) * sy : float(120 + 180 * uniform()) * sy;
    std::snprintf(file, sizeof file, "Fish%d_1.png", kind);
    OVKImage* swimmer = OVKImage::imageAdd(file);
    fish_.push_back(swimmer);
    if (!swimmer) return;
    swimmer->setPosition(fx, fy);
    swimmer->setScale(0.7f * sx, 0.7f * sy);
    swimmer->setTag(fishTag_);
    addChild(swimmer);
    swimmer->runAction(
        engine::MoveTo::create(swimDuration_, {fromLeft ? fx + across : fx - across, fy}));
    // Runs beside the crossing, so a fish without an animation still glides across with its first
    // frame.
    if (engine::Animate* frames = engine::Animate::create(swim_[kind - 1].get()))
        swimmer->runAction(engine::RepeatForever::create(frames));
}

bool Phase4_Fishing::hits(const OVKImage* node, engine::Vec2 point) const {
    if (!node) return false;
    const engine::Rect box = node->getBoundingBox();
    // A node at scale 0 has an empty box, which could still contain a point lying exactly on it;
    // the size test keeps such a node from being hit.
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

void Phase4_Fishing::touchesBegan(const engine::TouchSet& touches) {
    rememberLayerTouch(touches);
    if (touches.empty()) return;
    // Tested before the state check because the state is busy while this bubble waits. A tap that
    // counts sets the state to fishing, and the same touch then goes on to the controls.
    if (hits(levelUpBubble_, touchPoint)) tapLevelUpBubble(touchPoint);
    if (state_ != kFishing) return;
    if (hits(rightArrow_, touchPoint)) {
        pressControl(rightArrow_);
        schedule(schedule_selector(Phase4_Fishing::move_Next), kBoatStepInterval);
    } else if (hits(leftArrow_, touchPoint)) {
        pressControl(leftArrow_);
        schedule(schedule_selector(Phase4_Fishing::move_Prev), kBoatStepInterval);
    } else if (hits(fishButton_, touchPoint)) {
        pressControl(fishButton_);
        // Marks that the line is out, so that touchesEnded knows it has to bring it back.
        hookDown_ = true;
        schedule(schedule_selector(Phase4_Fishing::Tap_Fish), kHookStepInterval);
        // A lifted finger or a catch takes the catch test off, so each lowering has to schedule it
        // again.
        schedule(schedule_selector(Phase4_Fishing::Intersect_Fish));
    }
}

void Phase4_Fishing::pressControl(OVKImage* control) {
    OVKSound::playEffect(kTapSound);
    control->setOpacity(kPressedOpacity);
    control->runAction(engine::ScaleTo::create(kPressTime, kPressed * gridScale()));
}

void Phase4_Fishing::touchesEnded(const engine::TouchSet& touches) {
    rememberLayerTouch(touches);
    // The three controls are restored without asking which was pressed; for the others this
    // changes nothing to be seen.
    for (OVKImage* control : {leftArrow_, rightArrow_, fishButton_}) {
        if (!control) continue;
        control->setOpacity(255);
        control->runAction(engine::ScaleTo::create(kPressTime, gridScale()));
    }
    unschedule(schedule_selector(Phase4_Fishing::move_Next));
    unschedule(schedule_selector(Phase4_Fishing::move_Prev));
    unschedule(schedule_selector(Phase4_Fishing::Tap_Fish));
    // With the test off, a hook on its way back up after a release catches nothing.
    unschedule(schedule_selector(Phase4_Fishing::Intersect_Fish));
    // A catch clears this flag, so lifting the finger during the reel-in leaves the slower 0.5 s
    // moves of afterFish alone. Otherwise the line would snap up in 0.1 s ahead of its catch.
    if (!hookDown_) return;
    hookDown_ = false;
    if (rope_)
        rope_->runAction(
            engine::ScaleTo::create(kPressTime, gridScaleX(), kRopeRestScale * gridScaleY()));
    if (hook_) {
        // The stop comes before the new move so that two moves do not pull on the hook at once.
        hook_->stopAllActions();
        hook_->runAction(
            engine::MoveTo::create(kPressTime, {hook_->getPositionX(), kHookRestY * gridScaleY()}));
    }
}

void Phase4_Fishing::move_Next(float) {
    // The limit is checked before the step, so the front hull may end up to one unit past it: at
    // 600 it still moves to 601 and then stops. move_Prev does the same at 384.
    if (!boatFront_ || boatFront_->getPositionX() > kBoatMaxX * gridScaleX()) return;
    shiftBoat(gridScaleX());
}

void Phase4_Fishing::move_Prev(float) {
    if (!boatFront_ || boatFront_->getPositionX() < kBoatMinX * gridScaleX()) return;
    shiftBoat(-gridScaleX());
}

void Phase4_Fishing::shiftBoat(float dx) {
    for (OVKImage* node : {boatFront_, boat_, rope_, marker_, hook_})
        if (node) node->setPositionX(node->getPositionX() + dx);
    // Garbage lying on the boat belongs to the load and moves with it. The slots hold tags, of
    // which the first garbageCount_ are in use.
    for (int i = 0; i < garbageCount_; ++i)
        if (OVKImage* piece = garbage(garbageSlots_[i]))
            piece->setPositionX(piece->getPositionX() + dx);
}

void Phase4_Fishing::Tap_Fish(float) {
    if (!rope_ || !hook_) return;
    const float sy = gridScaleY();
    // Seventeen steps reach full length; the margin keeps float sums from adding an 18th.
    if (rope_->getScaleY() >= sy - 0.5f * kRopeStep * sy) return;
    // Silences the previous step's reel sound so that 20 steps a second do not pile up; other
    // effects playing at that moment are cut off too.
    OVKSound::stopAllEffects();
    OVKSound::playEffect("fishing rod.ogg");
    // Hook and rope move in the same tick, which keeps the hook at the rope's end. The stop test
    // above lies at 0.975 of full length: 0.95 after 16 steps still passes, 1.0 after 17 does not.
    hook_->setPositionY(hook_->getPositionY() - kHookStep * sy);
    rope_->setScaleY(rope_->getScaleY() + kRopeStep * sy);
}

void Phase4_Fishing::Intersect_Fish(float) {
    if (state_ == kBusy || !hook_) return;
    const engine::Rect hookBox = hook_->getBoundingBox();
    // The search goes from the newest fish back and looks at garbage only when no fish touches the
    // hook. It returns at the first match, so one lowering brings up one piece.
    for (int i = int(fish_.size()) - 1; i >= 0; --i) {
        OVKImage* swimmer = fish_[i];
        if (swimmer && swimmer->getBoundingBox().intersectsRect(hookBox)) {
            catchFish(swimmer, kFirstFishTag + i);
            return;
        }
    }
    for (int i = int(garbage_.size()) - 1; i >= 0; --i) {
        OVKImage* piece = garbage_[i];
        if (piece && piece->getBoundingBox().intersectsRect(hookBox)) {
            catchGarbage(piece, kFirstGarbageTag + i);
            return;
        }
    }
}

void Phase4_Fishing::catchFish(OVKImage* swimmer, int) {
    // Clearing the flag and setting the busy state hand the line over to the reel-in: a lifted
    // finger no longer retracts it, and no second catch can start.
    hookDown_ = false;
    state_ = kBusy;
    lastWasFish_ = true;
    const float markerX = marker_ ? marker_->getPositionX() : hook_->getPositionX();
    // The crossing must end before the lift, or both moves would pull on the fish. The swim frames
    // stop with it.
    swimmer->stopAllActions();
    swimmer->setRotation(90);
    swimmer->setPosition(markerX, hook_->getPositionY() - kFishBelowHook);
    // The hook test looks at boxes and not at visibility, so the hidden fish is also sent far away
    // where no hook reaches it. The callback comes about 0.6 s after the catch.
    swimmer->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, {markerX, kLiftY * gridScaleY()}), engine::Hide::create(),
         engine::MoveTo::create(0.1f, {10000, 1000000}),
         engine::CallFunc::create(this, callfunc_selector(Phase4_Fishing::game_over_call))}));
    afterFish();
}

void Phase4_Fishing::catchGarbage(OVKImage* piece, int tag) {
    hookDown_ = false;
    state_ = kBusy;
    lastWasFish_ = false;
    OVKSound::playEffect("watch its not a fish.ogg");
    // The tag is kept so that shiftBoat and sinkBoat can find the piece again. The bound keeps the
    // write inside the slots.
    if (garbageCount_ < kLives) garbageSlots_[garbageCount_++] = tag;
    const float sx = gridScaleX(), sy = gridScaleY();
    const float markerX = marker_ ? marker_->getPositionX() : hook_->getPositionX();
    // The resting place is measured from the rope, which travels with the boat: with the rope at
    // 326 the piece comes to rest at x 651.
    const float onBoatX =
        (rope_ ? rope_->getPositionX() : hook_->getPositionX()) + kGarbageOnBoatDx * sx;
    piece->setPosition(markerX, hook_->getPositionY());
    piece->stopAllActions();
    // At z 3 the piece is drawn behind the front hull at 4, so it seems to lie inside the boat.
    reorderChild(piece, kCaughtGarbageZ);
    // The piece rises with the line, fades out, jumps above the boat unseen, fades in and drops
    // from 570 to 530. The steps add up to 1.25 s, so play resumes later than after a fish.
    piece->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, {markerX, kLiftY * sy}), engine::FadeOut::create(0.5f),
         engine::MoveTo::create(0.1f, {onBoatX, kGarbageDropY * sy}), engine::FadeIn::create(0.05f),
         engine::EaseElasticInOut::create(
             engine::MoveTo::create(0.1f, {onBoatX, kGarbageRestY * sy})),
         engine::CallFunc::create(this, callfunc_selector(Phase4_Fishing::game_over_call))}));
    afterFish();
}

// What every catch does beyond its piece: the line comes up and the catch test stops.
void Phase4_Fishing::afterFish() {
    const float sy = gridScaleY();
    // The 0.5 s matches the lift of the caught piece, so line and catch come up together.
    if (rope_) rope_->runAction(engine::ScaleTo::create(0.5f, gridScaleX(), kRopeRestScale * sy));
    hook_->runAction(engine::MoveTo::create(0.5f, {hook_->getPositionX(), kHookRestY * sy}));
    // Saved now for the burst that game_over_call fires after the lift, because the boat may have
    // moved by then.
    catchPoint_ = {marker_ ? marker_->getPositionX() : hook_->getPositionX(), kLiftY * sy};
    // A finger still on the button must not lower the line again during the reel-in.
    unschedule(schedule_selector(Phase4_Fishing::Tap_Fish));
    unschedule(schedule_selector(Phase4_Fishing::Intersect_Fish));
}

void Phase4_Fishing::game_over_call() {
    // Runs at the end of every catch, not only at the end of the game. Fishing reopens here first,
    // and the two checks below make the state busy again when the level is complete or the boat is
    // full.
    state_ = kFishing;
    const float sx = gridScaleX(), sy = gridScaleY();
    if (lastWasFish_) {
        OVKSound::playEffect("fish trap and poof.ogg");
        progress_ += kFishPercent;
        if (progressBar_) progressBar_->setPercentage(float(progress_));
        // The target rises at once while the picture takes 0.3 s to follow.
        barFishTop_ += kBarFishClimb * sy;
        if (barFish_) barFish_->runAction(engine::MoveBy::create(0.3f, {0, kBarFishClimb * sy}));
        fire(starFish_.get(), catchPoint_, 0);
        OVKSound::playEffect(kFishVoices[engine::arc4random() % 4]);
    }
    // The latch lets a level complete once: it closes here and opens again when the level-up
    // bubble is tapped, so progress_ standing at 100 or more does not start this twice.
    if (progress_ >= 100 && latchOpen_) {
        setLatch(false);
        if (barFish_) {
            // Stopped at the top the climbs lead to, not short of it mid-climb.
            barFish_->stopAllActions();
            barFish_->setPositionY(barFishTop_);
        }
        fire(smiley_.get(), {768 * sx, 468 * sy}, kBurstZ);
        state_ = kBusy;
        scheduleOnce(schedule_selector(Phase4_Fishing::compelte_level), 2.0f);
    }
    // Equality is enough because catchGarbage stops counting at kLives.
    if (garbageCount_ == kLives) {
        state_ = kBusy;
        sinkBoat();
        OVKSound::playEffect(kLostVoices[engine::arc4random() % 5]);
        scheduleOnce(schedule_selector(Phase4_Fishing::level_failed), 1.0f);
    }
}

void Phase4_Fishing::sinkBoat() {
    const float sy = gridScaleY();
    for (OVKImage* hull : {boat_, boatFront_}) {
        if (!hull) continue;
        // A sinking boat no longer bobs; its lift would fight the way down.
        hull->stopAllActions();
        // Tilting, going down and levelling out take 1 s each, so the boat is still sinking when
        // level_failed brings in the board after 1 s.
        hull->runAction(engine::Sequence::create({engine::RotateTo::create(1, 30),
                                                  engine::MoveBy::create(1, {0, -300 * sy}),
                                                  engine::RotateTo::create(1, 0)}));
    }
    if (rope_) rope_->setVisible(false);
    if (hook_) hook_->setVisible(false);
    for (int i = 0; i < garbageCount_; ++i) {
        OVKImage* piece = garbage(garbageSlots_[i]);
        if (!piece) continue;
        // Follows the hull's three phases. The extra 30 down during the tilt and 30 up at the end
        // cancel out, so the piece sinks the same 300 units as the boat.
        piece->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::RotateTo::create(1, 30), engine::MoveBy::create(1, {0, -30 * sy})}),
             engine::MoveBy::create(1, {0, -300 * sy}),
             engine::Spawn::create(
                 {engine::RotateTo::create(1, 0), engine::MoveBy::create(1, {0, 30 * sy})})}));
    }
}

void Phase4_Fishing::compelte_level(float) {
    // Clears garbage from the water as well as from the boat. The pieces keep their list places,
    // so their tags still find them.
    for (OVKImage* piece : garbage_)
        if (piece) piece->setPosition(kParked);
    if (smiley_) smiley_->setPosition(kParked);
    // Garbage caught on the finished level no longer counts, so the next one starts with all its
    // lives.
    garbageCount_ = 0;
    std::fill(std::begin(garbageSlots_), std::end(garbageSlots_), 0);
    // Stays busy until the bubble is tapped, which keeps the controls off between levels.
    state_ = kBusy;
    OVKSound::playEffect("Bubble Produce.ogg", true);
    if (levelUpBubble_) {
        // The sway repeats for ever beside the sequence below, which grows the bubble for 1 s and
        // then brings it to its place in 5 s. It can be tapped on the way.
        levelUpBubble_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateTo::create(1, 5), engine::RotateTo::create(1, -5)})));
        levelUpBubble_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(1, gridScale()), engine::MoveTo::create(5, grid(512, 384))}));
    }
    OVKSound::playEffect("level complete.ogg");
}

void Phase4_Fishing::tapLevelUpBubble(engine::Vec2 at) {
    // Only a bubble that came for a finished level counts, once: a second tap while it
    // shrinks must not skip a level.
    if (latchOpen_) return;
    OVKSound::playEffect("Splash.ogg");
    // Opening the latch makes this bubble's further taps return at the check above and lets the
    // new level complete in its turn.
    setLatch(true);
    state_ = kFishing;
    ++level_;
    const float s = gridScale();
    // Its way in must not carry it back on screen.
    levelUpBubble_->stopAllActions();
    levelUpBubble_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 0), engine::MoveTo::create(0.1f, grid(512, -300))}));
    if (splash_) {
        splash_->setPosition(at);
        splash_->runAction(
            engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.5f, s),
                                      engine::DelayTime::create(0.5f), engine::Hide::create(),
                                      engine::ScaleTo::create(0.5f, 0)}));
    }
    // The bubble's position is read while it is still where it was tapped; half a second later it
    // leaves for its place below the screen.
    fire(bubbleBurst_.get(), levelUpBubble_->getPosition(), kBurstZ);
    progress_ = 0;
    if (progressBar_) progressBar_->setPercentage(0);
    // Picture and remembered height go back together, otherwise the next completed level would put
    // the fish at a height that includes the last level's climbs.
    if (barFish_) barFish_->setPosition(grid(kBarFishReset.x, kBarFishReset.y));
    barFishTop_ = grid(kBarFishReset.x, kBarFishReset.y).y;
    // Past the last timed level the play goes on, but the caption and the spawn timer stay as they
    // were.
    if (level_ > kLastTimedLevel) return;
    if (levelLabel_) {
        char text[24];
        std::snprintf(text, sizeof text, "Level %d", level_);
        levelLabel_->setString(text);
    }
    floatLevelBubble();
    // Sets the spawn interval alone, as generate_fish looks up the crossing time itself. Level 2
    // spawns every 4 s.
    schedule(schedule_selector(Phase4_Fishing::generate_fish), timingOf(level_).spawnInterval);
}

void Phase4_Fishing::level_failed(float) {
    state_ = kBusy;
    // Ends the layer's own actions; those of its children go on, so the boat finishes sinking
    // behind the board.
    stopAllActions();
    const float s = gridScale();
    const auto pop = [](float a, float b, float c, float step) {
        return engine::Sequence::create({engine::ScaleTo::create(step, a),
                                         engine::ScaleTo::create(step, b),
                                         engine::ScaleTo::create(step, c)});
    };
    if (endTitle_) endTitle_->runAction(pop(s, 1.1f * s, s, 0.1f));
    // Each item shows as it starts to grow (see the board's build).
    const auto grow = [](float delay, engine::FiniteTimeAction* pop) {
        return engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::Show::create(), pop});
    };
    // The board comes in stages: the box at once, home after 0.5 s and replay after 0.8 s. The box
    // stays at 1.2 times its scale, while the buttons swell to 1.1 and settle back.
    if (endBox_) endBox_->runAction(grow(0, pop(s, 1.1f * s, 1.2f * s, 0.1f)));
    if (endHome_) endHome_->runAction(grow(0.5f, pop(s, 1.1f * s, s, 0.5f)));
    if (endReplay_) endReplay_->runAction(grow(0.8f, pop(s, 1.1f * s, s, 0.5f)));
    setTouchEnabled(true);
    OVKSound::playEffect("level fail.ogg");
}

void Phase4_Fishing::Setting_Method(engine::Ref* item) {
    const auto* node = static_cast<engine::Node*>(item);
    ScreenId next;
    // An item with another tag returns before the sound and changes nothing.
    if (node->getTag() == kEndHomeTag)
        next = ScreenId::HelloWorld_Main;
    else if (node->getTag() == kEndReplayTag)
        next = ScreenId::Phase4_Fishing;
    else
        return;
    OVKSound::playEffect(kTapSound);
    // Replay makes a new scene of this same screen, so level, progress and caught garbage start
    // over without a reset here. When no scene can be made, the present one stays.
    if (engine::Scene* scene = makeScene(next)) engine::Director::instance().replaceScene(scene);
}

void Phase4_Fishing::setLatch(bool open) {
    // The flag and the frame's opacity change together here, so the bar shows whether the level
    // can still be completed. Setting the flag elsewhere would leave the picture behind.
    latchOpen_ = open;
    if (barFrame_) barFrame_->setOpacity(open ? kLatchOpen : kLatchClosed);
}
