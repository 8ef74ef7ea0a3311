/*
 * Runs the shared part of a phase screen: it builds the scenery, character rig, hint hand, bursts,
 * overlay and buttons from the traits, then turns touches into tool drags described by rules. A
 * touch is first converted into touchPoint_, which the hit tests read, so it must be stored before
 * the phaseTouch hooks run. Pressing picks one rule from tools_, moving drags its picture until
 * reaches() reports success, and lifting releases it. Finished tasks go through countTask() to
 * completePhase(), which takes effect once. An idle timer started on lift brings back the random
 * faces that a press stops.
 */
#include "phases/PhaseFrame.h"

#include <string>

#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ParticleSystem.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "screens/SettingButtons.h"
#include "shell/GameState.h"

namespace {

constexpr int kBackgroundZ = 1, kBedZ = 2, kPanelZ = 10, kHintZ = 30, kOverlayZ = 500,
              kButtonZ = 100;
// Compared with >, so the faces are scheduled on the 21st one-second tick after a lift, and the
// first one follows kIdleFacesEvery seconds later, about 31 s in.
constexpr int kIdleTicksBeforeFaces = 20;
constexpr float kIdleFacesEvery = 10;
constexpr float kHintBobDepth = 20, kHintBobTime = 0.3f;

}  // namespace

const char* PhaseFrame::className() const {
    return screenClassName(traits_.screen);
}

bool PhaseFrame::init() {
    if (!engine::Layer::init()) return false;
    const std::string screen = std::string("Pelvaro_") + className();
    GoogleAnalytics::sendScreen(screen.c_str());

    demoClass::OVKPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    winSize_ = engine::Director::instance().visibleSize();
    // Scale from the 768 x 1024 design to the visible area; a 1536 x 2048 view gives 2 for both.
    // The axes scale separately, so art stretches when the aspect ratio differs.
    sx_ = winSize_.width / 768.0f;
    sy_ = winSize_.height / 1024.0f;

    background_ = addSprite("ph_ph1_i-pad.png", {384, 512}, kBackgroundZ);
    bed_ = addSprite("ph_ph1_bed.png", {384, 547}, kBedZ);
    panel_ = addSprite("ph_ph1_panal.png", {384, 115}, kPanelZ);

    rig_.fun_SetCharacter(this, *traits_.rig, Selected_Character);
    rig_.fun_Character_Pos();
    expressions_.init(rig_, *traits_.expressions);

    // The rig and expressions are ready for the derived phase here, but the hint hand, bursts,
    // overlay and buttons are created further down, so the hook must not rely on them.
    buildPhaseObjects();

    hintHand_ = addSprite("Indicatorhand.png", {kPark, kPark}, kHintZ);
    taskBurst_ = addBurst("particle-TaskFinish1.plist");
    phaseBurst_ = addBurst("particle_Viewfinish.plist");

    // The pointer is also written through traits_.overlay for code outside this class; if creation
    // fails, null is written there.
    if ((overlay_ = SettingButtons::create())) addChild(overlay_, kOverlayZ, kOverlayTag);
    *traits_.overlay = overlay_;

    schedule(schedule_selector(PhaseFrame::RandomExpression), traits_.randomExpressionEvery);
    rig_.scheduleBreath(traits_.breathDelay);
    // A negative delay means no start sound is scheduled, as with the -1 in kPhase5Frame.
    if (traits_.startSoundDelay >= 0)
        scheduleOnce(schedule_selector(PhaseFrame::fun_StartSound), traits_.startSoundDelay);

    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);

    // Fills both the item, which leaveTo() disables, and its menu, which hideControls() and
    // showControls() move. Both keep their earlier values if the image cannot be made.
    auto addButton = [&](const char* file, engine::SEL_MenuHandler action, engine::Vec2 at,
                         OVKButtonImage*& item, OVKButton*& menu) {
        item = OVKButtonImage::imageAdd(file, file, this, action);
        if (!item) return;
        item->setScale(0.8f * sx_, 0.6f * sy_);
        item->setTag(kButtonTag);
        menu = OVKButton::btnAdd(item, this, at.x, at.y);
        if (menu) reorderChild(menu, kButtonZ);
    };
    addButton("settingbtn_menu.png", menu_selector(PhaseFrame::method_one), grid(90, 950),
              menuItem_, menuMenu_);
    addButton("settingbtn_next.png", menu_selector(PhaseFrame::method_two), grid(90, 850),
              nextItem_, nextMenu_);
    return true;
}

// Takes the position in design units and adds the sprite to this layer when no parent is given.
// Returns null if the image fails, so callers must cope with a missing sprite.
OVKImage* PhaseFrame::addSprite(const char* file, engine::Vec2 designPoint, int z,
                                engine::Node* parent) {
    OVKImage* sprite = OVKImage::imageAdd(file);
    if (!sprite) return nullptr;
    sprite->setScale(sx_, sy_);
    sprite->setPosition(grid(designPoint.x, designPoint.y));
    (parent ? parent : this)->addChild(sprite, z);
    return sprite;
}

engine::ParticleSystem* PhaseFrame::addBurst(const char* file) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create(file);
    if (!burst) return nullptr;
    burst->setScale(sx_, sy_);
    // Stopped and parked at creation so that nothing shows until a later resetSystem() at the
    // wanted spot.
    burst->stopSystem();
    burst->setPosition(parked());
    addChild(burst, traits_.burstZ);
    return burst;
}

// Actions are stopped first, because a running move would carry the node away from the parking
// place again.
void PhaseFrame::park(engine::Node* node) const {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(parked());
}

// Hiding alone is not enough: on() and meets() test boxes without looking at visibility, so the
// node must also leave the play area to stop being hit.
void PhaseFrame::hideAndPark(engine::Node* node) const {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(false);
    node->setPosition(parked());
}

void PhaseFrame::showAt(engine::Node* node, engine::Vec2 at) {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(at);
    node->setVisible(true);
}

// The tool and its panel thumb travel for the same time, so the tool vanishes as the thumb appears
// at the same point. A thumb hidden by takeFromPanel() stays unseen on the way, since Show comes
// last. Either pointer may be null.
void PhaseFrame::glideBackToPanel(OVKImage* tool, OVKImage* thumb, engine::Vec2 at,
                                  float seconds) const {
    if (tool) {
        tool->stopAllActions();
        tool->runAction(
            engine::Sequence::create({engine::MoveTo::create(seconds, at), engine::Hide::create(),
                                      engine::Place::create(parked())}));
    }
    if (thumb) {
        thumb->stopAllActions();
        thumb->runAction(engine::Sequence::create(
            {engine::MoveTo::create(seconds, at), engine::Show::create()}));
    }
}

// A bounding box is in the parent's coordinates, so it is carried up through each ancestor below
// this layer; a direct child needs no step. The node must not be null, which on() and meets()
// check beforehand.
engine::Rect PhaseFrame::boxInLayer(const engine::Node* node) const {
    engine::Rect box = node->getBoundingBox();
    for (const engine::Node* p = node->getParent(); p && p != this; p = p->getParent())
        box = p->nodeToParentTransform().applyToRect(box);
    return box;
}

engine::Vec2 PhaseFrame::pointInLayer(const engine::Node* node) const {
    engine::Vec2 point = node->getPosition();
    for (const engine::Node* p = node->getParent(); p && p != this; p = p->getParent())
        point = p->nodeToParentTransform().apply(point);
    return point;
}

bool PhaseFrame::on(const engine::Node* node) const {
    return node && boxInLayer(node).containsPoint(touchPoint_);
}

bool PhaseFrame::meets(const engine::Node* a, const engine::Node* b) const {
    return a && b && boxInLayer(a).intersectsRect(boxInLayer(b));
}

// Returns the sound id the first time and 0 on repeats, when nothing is played.
unsigned PhaseFrame::sayOnce(Once& said, const char* file) {
    return said.first() ? OVKSound::playEffect(file) : 0;
}

// Places are kept in design units, so the touch is scaled back: with sx_ at 2, a touch at x = 768
// is tested as 384.
bool PhaseFrame::touchIn(const Place& place) const {
    return place.contains({touchPoint_.x / sx_, touchPoint_.y / sy_});
}

void PhaseFrame::takeFromPanel(const ToolRule& tool) const {
    hideAndPark(tool.thumb);
    showAt(tool.held, homeOf(tool));
}

// Unlike glideBackToPanel(), this leaves the tool visible at its home and does not stop actions
// already running on it.
void PhaseFrame::slideHome(const ToolRule& tool, float seconds) const {
    if (tool.held) tool.held->runAction(engine::MoveTo::create(seconds, homeOf(tool)));
}

// --- Touch bookkeeping ------------------------------------------------------------------

engine::Vec2 PhaseFrame::touchInLayer(const engine::TouchSet& touches) const {
    // Through the scene's transform: a scene squeezed for the banner still hits what it shows.
    return convertToNodeSpace(touches.front()->getLocation());
}

// Stops both the idle count and the random faces, so that no random face starts while the rig
// follows the finger.
void PhaseFrame::touchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = touchInLayer(touches);
    idleCount_ = 0;
    unschedule(schedule_selector(PhaseFrame::fun_timer));
    unschedule(schedule_selector(PhaseFrame::RandomExpression));
    rig_.fun_EyeRotateStart(touchPoint_);
    rig_.fun_FaceRotateStart(touchPoint_);
    phaseTouchBegan();
}

void PhaseFrame::touchesMoved(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = touchInLayer(touches);
    rig_.fun_EyeRotateStart(touchPoint_);
    rig_.fun_FaceRotateStart(touchPoint_);
    phaseTouchMoved();
}

void PhaseFrame::touchesEnded(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = touchInLayer(touches);
    schedule(schedule_selector(PhaseFrame::fun_timer), 1.0f);
    rig_.fun_EyeRotateStop();
    rig_.fun_FaceRotateStop();
    rig_.fun_char1_breath_Stop();
    rig_.scheduleBreath(0.1f);
    phaseTouchEnded();
}

// Goes through the normal lift so the timer and rig are restored too; the flag only lets
// phaseTouchEnded() tell the two cases apart.
void PhaseFrame::touchesCancelled(const engine::TouchSet& touches) {
    cancelling_ = true;
    touchesEnded(touches);
    cancelling_ = false;
}

// --- Tool rules -------------------------------------------------------------------------

void PhaseFrame::phaseTouchBegan() {
    // The order of tools_ is the priority where pictures overlap. A rule that refuses in canPick
    // does not block the touch, and later rules are still tried.
    for (ToolRule* tool : tools_) {
        if (!on(tool->thumb) && !on(tool->grip)) continue;
        if (tool->canPick && !tool->canPick()) continue;
        // A rule without an id skips the hold and just runs onPick, so it acts like a button.
        if (tool->id) hold(*tool);
        if (tool->onPick) tool->onPick();
        return;
    }
}

void PhaseFrame::phaseTouchMoved() {
    if (!held_) return;
    // A rule's own onMove replaces the standard follow entirely, including the reach test.
    if (held_->onMove) return held_->onMove();
    follow(*held_);
}

void PhaseFrame::follow(ToolRule& tool) {
    if (!tool.held) return;
    tool.held->setPosition(touchPoint_);
    if (tool.onFollow) tool.onFollow();
    if (!reaches(tool)) return;
    // The hold is given up before onReach runs, so the callback starts with the drag already over
    // and may pick what comes next.
    letGo();
    if (tool.onReach) tool.onReach();
}

// A place is tested with the finger itself and takes precedence over targets, which are tested
// with the probe or held picture. The first overlapping target wins: touching targets 1 and 2 sets
// reached to 1. On failure, reached keeps its old value.
bool PhaseFrame::reaches(ToolRule& tool) const {
    if (tool.canReach && !tool.canReach()) return false;
    if (tool.place) return touchIn(*tool.place);
    const engine::Node* probe = tool.probe ? tool.probe : tool.held;
    for (size_t i = 0; i < tool.targets.size(); ++i) {
        if (!meets(probe, tool.targets[i])) continue;
        tool.reached = int(i);
        return true;
    }
    return false;
}

void PhaseFrame::phaseTouchEnded() {
    if (!held_) return;
    // The rule is taken before letGo(), because its callbacks are still needed afterwards. A
    // cancelled touch without an onCancel is handled as a plain release.
    ToolRule& tool = *held_;
    if (!tool.keepsHold) letGo();
    if (cancelling_ && tool.onCancel)
        tool.onCancel();
    else if (tool.onRelease)
        tool.onRelease();
}

// --- Idle -------------------------------------------------------------------------------

void PhaseFrame::fun_timer(float) {
    ++idleCount_;
    if (idleCount_ > kIdleTicksBeforeFaces) {
        unschedule(schedule_selector(PhaseFrame::fun_timer));
        schedule(schedule_selector(PhaseFrame::RandomExpression), kIdleFacesEvery);
    }
}

void PhaseFrame::RandomExpression(float) {
    expressions_.RandomExpression();
}

void PhaseFrame::fun_StartSound(float) {}

// --- Controls ---------------------------------------------------------------------------

void PhaseFrame::fun_TouchOff() {
    setTouchEnabled(false);
}
void PhaseFrame::fun_TouchON() {
    setTouchEnabled(true);
}

void PhaseFrame::fun_HideSettings() {
    if (engine::Node* overlay = getChildByTag(kOverlayTag)) overlay->setVisible(false);
}

void PhaseFrame::fun_ShowSettings() {
    if (engine::Node* overlay = getChildByTag(kOverlayTag)) overlay->setVisible(true);
}

void PhaseFrame::hideControls() {
    fun_HideSettings();
    const engine::Vec2 away = grid(kControlsAway, kControlsAway);
    if (menuMenu_) menuMenu_->setPosition(away);
    if (nextMenu_) nextMenu_->setPosition(away);
}

// These positions repeat the ones given in init(); change both together.
void PhaseFrame::showControls() {
    fun_ShowSettings();
    if (menuMenu_) menuMenu_->setPosition(grid(90, 950));
    if (nextMenu_) nextMenu_->setPosition(grid(90, 850));
}

// --- Hint hand and bursts ---------------------------------------------------------------

void PhaseFrame::hintBob(engine::Vec2 at) {
    if (!hintHand_) return;
    hintHand_->stopAllActions();
    hintHand_->setPosition(at);
    // Needed because hintStroke() may have been stopped during the part of its loop where the hand
    // is hidden.
    hintHand_->setVisible(true);
    const float depth = kHintBobDepth * sy_;
    // The two moves cancel out, so the loop does not drift: with sy_ at 2 the hand goes 40 down
    // and 40 up in 0.6 s.
    hintHand_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kHintBobTime, {0, -depth}),
                                  engine::MoveBy::create(kHintBobTime, {0, depth})})));
}

void PhaseFrame::hintStroke(engine::Vec2 from, engine::Vec2 to) {
    if (!hintHand_) return;
    hintHand_->stopAllActions();
    hintHand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Place::create(from), engine::DelayTime::create(0.3f), engine::Show::create(),
         engine::DelayTime::create(0.2f), engine::MoveTo::create(0.5f, to),
         engine::DelayTime::create(0.2f), engine::Hide::create()})));
}

void PhaseFrame::parkHint() {
    park(hintHand_);
}

void PhaseFrame::playTaskBurst(engine::Vec2 at) {
    OVKSound::playEffect("Partical_small.ogg");
    if (!taskBurst_) return;
    taskBurst_->setPosition(at);
    // Stopping and then resetting restarts the burst even if the previous one is still running.
    taskBurst_->stopSystem();
    taskBurst_->resetSystem();
}

// --- Completion -------------------------------------------------------------------------

void PhaseFrame::countTask(Once& counted, bool sayClosingLine) {
    // A repeated task does not raise the count. With taskCount 4 and three done, repeating one
    // leaves 3, while a new one gives 4 and completes the phase.
    if (counted.first()) ++doneCount_;
    if (doneCount_ >= traits_.taskCount) completePhase(sayClosingLine);
}

void PhaseFrame::countTask(ToolRule& tool) {
    countTask(tool.counted, tool.closingLineWhenLast);
}

void PhaseFrame::completePhase(bool sayClosingLine) {
    // Further countTask() calls after the last task still arrive here, so this keeps the sounds
    // and burst from repeating.
    if (phaseComplete_) return;
    if (sayClosingLine) closingLine();
    if (overlay_) overlay_->fun_SettingAction();
    OVKSound::playEffect("Partical_large.ogg");
    if (phaseBurst_) {
        phaseBurst_->setPosition(grid(384, 512));
        phaseBurst_->stopSystem();
        phaseBurst_->resetSystem();
    }
    phaseComplete_ = true;
}

// --- Navigation -------------------------------------------------------------------------

void PhaseFrame::leaveTo(ScreenId screen, OVKButtonImage* pressed) {
    if (pressed) pressed->setEnabled(false);
    // Effects are silenced before the click is played, otherwise the click would be cut off as
    // well.
    OVKSound::stopAllEffects();
    OVKSound::playEffect("other button.mp3");
    setTouchEnabled(false);
    setKeypadEnabled(false);
    if (engine::Scene* scene = makeScene(screen)) engine::Director::instance().replaceScene(scene);
}

void PhaseFrame::method_one(engine::Ref*) {
    leaveTo(ScreenId::LevelSelection, menuItem_);
}

void PhaseFrame::method_two(engine::Ref*) {
    leaveTo(traits_.next, nextItem_);
}

void PhaseFrame::keyBackClicked() {
    if (engine::Scene* scene = makeScene(ScreenId::LevelSelection))
        engine::Director::instance().replaceScene(scene);
}
