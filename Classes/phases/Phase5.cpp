/*
 * Runs an eye examination through dragged tools, lens and chart buttons, and timers that link
 * them. Touches update touchPoint_, then follow moves the tool that is Held and calls its reach
 * handler, while closeUpOpen_ decides which rules accept a pick. The usual path goes from the
 * magnifier into the close-up with its large glass, dropper and lens grid, then back out to the
 * eye-checker and its chart strip. Results gather in checks_, and several handlers test
 * allChecks() to end the phase. Touch is switched off while the longer animations play.
 */
#include "phases/Phase5.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Layer.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ParticleSystem.h"
#include "kit/OVKArray.h"
#include "kit/OVKButton.h"
#include "kit/OVKButtonImage.h"
#include "kit/OVKImage.h"
#include "kit/OVKScroll.h"
#include "kit/OVKSound.h"
#include "screens/SettingButtons.h"
#include "shell/GameState.h"

using engine::Vec2;

namespace {

constexpr int kToolZ = 100, kToolDragZ = 105, kOverlayZ = 20000, kHintZ = 100000;
constexpr int kIdleTicksBeforeFaces = 20;
constexpr float kIdleFacesEvery = 7;
constexpr int kDim = 100, kBright = 255;
constexpr Vec2 kToolPlaces[4] = {{150, 156}, {290, 190}, {440, 172}, {600, 172}};
constexpr Vec2 kLensPlaces[10] = {{220, 701}, {417, 701}, {613, 701}, {220, 526}, {417, 526},
                                  {613, 526}, {220, 361}, {417, 361}, {613, 361}, {417, 230}};
constexpr Vec2 kZoomLensPlace{385, 541};
// Where each tool works: the magnifier over the eye, the large glass on the red eye, the
// dropper over the eye, the eye-checker before the face.
constexpr Place kEye{360, 390, 530, 570}, kRedEyeSpot{471, 520, 468, 500},
    kDropSpot{420, 490, 570, 650}, kFace{320, 373, 540, 580};
constexpr int kLensCount = 10, kChartCount = 7;

// Steps without a line, such as 4 and 7, give null, which PlayVocal takes as silence.
const char* voiceLine(int step) {
    switch (step) {
        case 1:
            return "PE_i need to get it checked up.ogg";
        case 2:
            return "PE_oh its all red.ogg";
        case 3:
            return "PE_put some eye drops.ogg";
        case 5:
            return "PE_nice colour.ogg";
        case 6:
            return "PE_oh i have a weak eye side i need a lens for that.ogg";
        case 8:
            return "PE_now my eyes are perfect.ogg";
        default:
            return nullptr;
    }
}

// Lens and chart images by number, formatted once.
struct Names {
    // The longest name, PE_Notebook_3.png, takes 18 bytes with its terminator, so 24 leaves some
    // room. A longer pattern would be cut short by snprintf without any error here.
    char lens[kLensCount][24];
    char chart[kChartCount][24];
    char page[3][24];
    Names() {
        for (int i = 0; i < kLensCount; ++i) std::snprintf(lens[i], 24, "PE_Lens_%d.png", i + 1);
        for (int i = 0; i < kChartCount; ++i)
            std::snprintf(chart[i], 24, "PE_Glassno_%d.png", i + 1);
        for (int i = 0; i < 3; ++i) std::snprintf(page[i], 24, "PE_Notebook_%d.png", i + 1);
    }
};
// Built on first use and kept until the program ends, so the name pointers handed out from it stay
// valid.
const Names& names() {
    static const Names n;
    return n;
}

// Returns null when no layer could be made, and the callers then skip that layer's children. The
// parent itself is not tested and must exist.
engine::Layer* addLayer(engine::Node* parent, engine::Size size, int z) {
    engine::Layer* layer = engine::Layer::create();
    if (!layer) return nullptr;
    layer->setContentSize(size);
    parent->addChild(layer, z);
    return layer;
}

}  // namespace

// --- Build ------------------------------------------------------------------------------

bool Phase5::init() {
    if (!PhaseFrame::init()) return false;
    // The frame's pieces this scene does without or holds differently.
    if (nextMenu_) nextMenu_->removeFromParent();
    // Cleared after the removal, so code that tests these pointers does not reach for a menu that
    // has left the scene.
    nextMenu_ = nullptr;
    nextItem_ = nullptr;
    if (overlay_) reorderChild(overlay_, kOverlayZ);
    if (hintHand_) {
        reorderChild(hintHand_, kHintZ);
        hintHand_->setRotation(-90);
        hintHand_->setPosition(grid(10000, 10000));
    }
    for (engine::ParticleSystem* burst : {taskBurst_, phaseBurst_})
        if (burst) burst->setPosition(grid(100000, 100000));
    voiceStep_ = 1;
    // Armed means that the next pass of the large glass over its spot may reveal the red eye.
    // largeGlassOnRedEye disarms it and HideZoomManifier arms it again.
    redEyeArmed_ = true;
    PlayVocal(0);
    return true;
}

void Phase5::buildPhaseObjects() {
    // The reference wrappers let the loop null the members themselves and not copies of them.
    // Create_Sprite then gives background_ a new sprite, while bed_ and panel_ stay null.
    for (OVKImage*& piece : {std::ref(background_), std::ref(bed_), std::ref(panel_)}) {
        if (piece) piece->removeFromParent();
        piece = nullptr;
    }
    Create_Sprite();
}

// The order matters: the sprites come first, then homes_ is read while the tools still stand at
// their starting places, then setUpTools copies the sprite pointers into the rules. Touch is
// turned on near the end, when the pieces the handlers use have been made.
void Phase5::Create_Sprite() {
    background_ = addSprite("PE_bg.png", {384, 512}, 0);

    const engine::Size window = winSize_;
    // The tools live in the space of toolLayer_, yet follow gives them touchPoint_, which is in
    // this layer's space. The two agree only while toolLayer_ is neither moved nor scaled.
    if ((toolLayer_ = addLayer(this, {window.width, 200 * sy()}, kToolZ))) {
        addSprite("ph_ph1_panal.png", {384, 113}, 10, toolLayer_);
        const char* files[4] = {"PE_Glassno_Magnify_Zoom2.png", "PE_droper_Panel.png",
                                "PE_contact-lenss-box.png", "PE_eye-checker_Panel.png"};
        for (int n = 0; n < 4; ++n) {
            tools_[size_t(n)] = addSprite(files[n], kToolPlaces[n], 11, toolLayer_);
            if (tools_[size_t(n)] && (n == kMagnifier || n == kEyeChecker))
                tools_[size_t(n)]->setScale(u());
        }
    }

    if ((closeUp_ = addLayer(this, window, 10))) {
        // Scale 0 is the closed close-up and scale 1 the open one. Its children shrink with it, so
        // closing needs no change to their own visibility.
        closeUp_->setScale(0);
        addSprite("Zoom_face.png", {384, 512}, 0, closeUp_);
        decorations_[0] = addSprite("PE_Plucker_1.png", {74, 999}, 0, closeUp_);
        decorations_[1] = addSprite("PE_Plucker_2.png", {212, 136}, 0, closeUp_);
        if ((redEye_ = addSprite("PE_eye-injuri_1.png", {386, 530}, 0, closeUp_)))
            redEye_->setScale(0);
        if ((zoomLens_ = addSprite("PE_Lens_1.png", kZoomLensPlace, 100, closeUp_))) {
            zoomLens_->setScale(u());
            zoomLens_->setVisible(false);
        }
    }
    if ((largeGlass_ = addSprite("PE_megnify_2_Zoom.png", {662, 363}, 101)))
        largeGlass_->setVisible(false);
    if ((dropper_ = addSprite("PE_dropper.png", {480, 680}, 101))) dropper_->setScale(sx(), 0);
    if ((drop_ = addSprite("PE_drop_1.png", {662, 363}, 101))) {
        // The anchor at the top edge makes the drop grow downwards as its vertical scale rises
        // from 0.
        drop_->setAnchorPoint({0.5f, 1});
        drop_->setScale(sx(), 0);
    }

    buildLensGrid();
    buildChartStrip();

    if ((chart_ = addSprite("PE_Glassno_2.png", {416, 545}, 105))) {
        chart_->setScale(u());
        chart_->setVisible(false);
    }
    if ((notebook_ = addSprite("PE_Notebook.png", {652, 862}, 104))) notebook_->setVisible(false);
    if ((notebookPage_ = addSprite("PE_Notebook_1.png", {652, 862}, 104)))
        notebookPage_->setVisible(false);

    for (int n = 0; n < 4; ++n)
        if (tools_[size_t(n)]) homes_[size_t(n)] = tools_[size_t(n)]->getPosition();
    HideTool(kDropperPanel);
    HideTool(kLensBox);
    setUpTools();

    // Everything a touch or timer may show later, loaded now.
    engine::TextureCache& cache = engine::TextureCache::instance();
    for (const char* file : names().lens) cache.addImage(file);
    for (const char* file : names().chart) cache.addImage(file);
    for (const char* file : names().page) cache.addImage(file);
    cache.addImage("PE_eye-injuri_2.png");
    cache.addImage("PE_droper_Panel_Without.png");
    // Kept in members because Char1_Normal_Eye puts these lid images back when a touch begins.
    openLidL_ = rig().imageFile("char%d_eye_ani_L_%d.png", 5);
    openLidR_ = rig().imageFile("char%d_eye_ani_R_%d.png", 5);
    cache.addImage(openLidL_);
    cache.addImage(openLidR_);

    fun_TouchON();
    scheduleOnce(schedule_selector(Phase5::CountIdelTime), 1.0f);
}

void Phase5::buildLensGrid() {
    // Parked on screen points, not design units: a closed grid is far off any screen.
    if (!(lensLayer_ = addLayer(this, winSize_, 1000))) return;
    lensLayer_->setPosition(100000, 10000);
    lensLayer_->setScale(0);
    if (OVKImage* backdrop = addSprite("PE_Eyechecker_bg.png", {384, 512}, 0, lensLayer_))
        backdrop->setScale(1.1f * sx(), 1.1f * sy());
    char file[24];
    for (int n = 1; n <= kLensCount; ++n) {
        std::snprintf(file, sizeof file, "PE_Eye_Lens_%d.png", n);
        OVKButtonImage* item =
            OVKButtonImage::imageAdd(file, file, this, menu_selector(Phase5::ClickSelectedLens));
        if (!item) continue;
        item->setScale(u());
        // The tag carries the lens number, so a button that could not be made leaves a gap and
        // does not shift the others. Lens 3 gets kLensTag + 2, which ClickSelectedLens turns back
        // into 3.
        item->setTag(kLensTag + n - 1);
        if (OVKButton* menu = OVKButton::btnAdd(item, lensLayer_, 10000, 10000))
            menu->setPosition(grid(kLensPlaces[n - 1].x, kLensPlaces[n - 1].y));
    }
}

void Phase5::buildChartStrip() {
    OVKArray* items = OVKArray::create();
    char file[32];
    for (int n = 1; n <= kChartCount; ++n) {
        std::snprintf(file, sizeof file, "PE_Glassno_scroll_%d.png", n);
        OVKButtonImage* item =
            OVKButtonImage::imageAdd(file, file, this, menu_selector(Phase5::ActionEyeChecker));
        if (!item) continue;
        item->setScale(u());
        item->setTag(kChartTag + n - 1);
        items->setObject(item);
    }
    strip_ =
        OVKScroll::create(items, std::floor(80 * sx()), grid(384, 150), SlideDirection::Horizontal);
    scroll_eyechecker = strip_;
    if (!strip_) return;
    addChild(strip_, 100000);
    // Visibility and touch are separate switches on the strip, and both are flipped when it opens
    // or closes. Passing true to touchOff makes it deaf to touch.
    strip_->applyHidden(true);
    strip_->touchOff(true);
}

// --- Small helpers ----------------------------------------------------------------------

void Phase5::HideTool(int n) {
    // Dimming is a sign for the player and changes no pick test; those look at closeUpOpen_ and
    // the tool states.
    if (OVKImage* t = tools_[size_t(n)]) t->setOpacity(kDim);
}

void Phase5::ShowTool(int n) {
    if (OVKImage* t = tools_[size_t(n)]) t->setOpacity(kBright);
}

void Phase5::ToolIndication(int n) {
    // Numbers other than 1 and 2 leave the hand as it is. Both moves below are absolute, so the
    // loop swings between the same two points and cannot drift.
    if (!hintHand_ || (n != 1 && n != 2)) return;
    const Vec2 from = n == 1 ? Vec2{411, 670} : Vec2{335, 220};
    hintHand_->stopAllActions();
    hintHand_->setPosition(grid(from.x, from.y));
    hintHand_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(0.2f, grid(from.x - 10, from.y - 10)),
                                  engine::MoveTo::create(0.2f, grid(from.x, from.y))})));
}

void Phase5::HideIndication() {
    if (!hintHand_) return;
    // Stopped before it is sent away, or the repeating MoveTo would bring the hand back.
    hintHand_->stopAllActions();
    hintHand_->setPosition(grid(10000, 100000));
}

void Phase5::zoomerSound() {
    // The distance is that of a single touch event. A step of (1, 1) is about 1.41 and silences
    // the loop, a step of (3, 0) starts it, and exactly 2 still counts as standing still.
    const Vec2 d = touchPoint_ - lastTouch_;
    if (std::sqrt(d.x * d.x + d.y * d.y) <= 2)
        zoomer_.stop();
    else
        zoomer_.start("PE_zoomer movement.ogg");
}

// Restores positions only; scale, opacity, z order and state keep what the handlers left. It
// undoes the large x values with which checkerOnFace and OpenEyecheckerLayer move the tools out of
// reach.
void Phase5::toolsHome() {
    for (int n = 0; n < 4; ++n)
        if (OVKImage* t = tools_[size_t(n)]) t->setPosition(homes_[size_t(n)]);
}

// The line is looked up when the call runs, not when it was scheduled, so writing voiceStep_ while
// a timer waits changes what will be said.
void Phase5::PlayVocal(float) {
    if (const char* line = voiceLine(voiceStep_)) OVKSound::playEffect(line);
}

// Plays at the burst's present position, so a caller that wants it elsewhere moves it first. The
// stop and reset let a burst that has already run start over.
void Phase5::TaskCompleteparticle(float) {
    if (taskBurst_) {
        reorderChild(taskBurst_, 100);
        taskBurst_->stopSystem();
        taskBurst_->resetSystem();
    }
    OVKSound::playEffect("Partical_small.ogg");
}

// Tests nothing itself; the callers ask allChecks() first, and the delayed call from dropperOnEye
// relies on the answer it got 3 s before.
void Phase5::isCompleteStage(float) {
    completePhase(false);
}

// The call that finds 19 is the twentieth, so with the 1 s repeat set in touchesEnded the random
// faces begin about 20 s after a lift that reset the count. From then on this counter is off until
// another lift schedules it.
void Phase5::CountIdelTime(float) {
    const int found = idleCount_++;
    if (found != kIdleTicksBeforeFaces - 1) return;
    unschedule(schedule_selector(Phase5::CountIdelTime));
    idleCount_ = 0;
    schedule(schedule_selector(PhaseFrame::RandomExpression), kIdleFacesEvery);
}

// The lid animation is stopped before the image is set, or its next frame could replace the open
// lid.
void Phase5::Char1_Normal_Eye() {
    if (OVKImage* lid = rig().part(RigPart::LidL)) {
        lid->stopAllActions();
        lid->imageChange(openLidL_);
    }
    if (OVKImage* lid = rig().part(RigPart::LidR)) {
        lid->stopAllActions();
        lid->imageChange(openLidR_);
    }
}

void Phase5::EnabledTouch(float) {
    fun_TouchON();
}

void Phase5::delayforbutton(float) {
    if (menuMenu_) menuMenu_->setPosition(grid(90, 950));
}

void Phase5::ShowSettingsLater(float) {
    fun_ShowSettings();
}

// --- Touch bookkeeping ------------------------------------------------------------------

void Phase5::touchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    // The old point is saved before the new one is read, which gives zoomerSound its distance.
    // Both are set before phaseTouchBegan, because a pick handler such as pickLargeGlass uses
    // touchPoint_.
    lastTouch_ = touchPoint_;
    touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
    if (!rig().busy()) {
        // The random faces and the idle count are cancelled so that they do not break in while the
        // eyes and head follow the finger. touchesEnded starts the count again.
        unschedule(schedule_selector(PhaseFrame::RandomExpression));
        unschedule(schedule_selector(Phase5::CountIdelTime));
        Char1_Normal_Eye();
        rig().fun_EyeRotateStart(touchPoint_);
        rig().fun_FaceRotateStart(touchPoint_);
    }
    phaseTouchBegan();
}

void Phase5::touchesMoved(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    lastTouch_ = touchPoint_;
    touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
    if (!rig().busy()) {
        rig().fun_EyeRotateStart(touchPoint_);
        rig().fun_FaceRotateStart(touchPoint_);
    }
    // The first Held tool takes the move and ends the search. The lens box is absent because it is
    // tapped and has no sprite to drag.
    for (Tool* tool : {&magnifierTool_, &largeGlassTool_, &dropperTool_, &checkerTool_})
        if (tool->state == ToolState::Held) return follow(*tool);
}

void Phase5::touchesEnded(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    lastTouch_ = touchPoint_;
    touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
    schedule(schedule_selector(Phase5::CountIdelTime), 1.0f);
    rig().fun_char1_breath_Stop();
    rig().scheduleBreath(0.1f);
    // Asked before the release handlers below, so what releaseLargeGlass records in checks_ on
    // this lift is seen only by a later test.
    if (allChecks()) isCompleteStage(0);
    if (!rig().busy()) {
        rig().fun_EyeRotateStop();
        rig().fun_FaceRotateStop();
        if (OVKImage* hair = rig().part(RigPart::Hair)) {
            hair->stopAllActions();
            hair->setPosition(rig().home(RigPart::Hair));
        }
        idleCount_ = 0;
        schedule(schedule_selector(Phase5::CountIdelTime), 1.0f);
        rig().char1_fun_eyeResume();
    }
    HideIndication();
    // Only a tool that is still Held is released. The magnifier, dropper and eye-checker leave
    // that state on reaching their goal, so their release is skipped then; the large glass stays
    // Held over its spot and does get one.
    for (Tool* tool : {&magnifierTool_, &largeGlassTool_, &dropperTool_, &checkerTool_})
        if (tool->state == ToolState::Held && tool->inCloseUp == closeUpOpen_)
            tool->rule.onRelease();
}

// --- Tools ------------------------------------------------------------------------------

void Phase5::setUpTools() {
    OVKImage* magnifier = tools_[kMagnifier];
    OVKImage* dropperPanel = tools_[kDropperPanel];
    OVKImage* checker = tools_[kEyeChecker];
    // Makes a pick test that reads the tool's state at the time of the touch. It keeps a
    // reference, so it may only be given objects that live as long as the rules, as these members
    // do.
    const auto resting = [this](const Tool& tool) {
        return [this, &tool] {
            return closeUpOpen_ == tool.inCloseUp && tool.state == ToolState::Resting;
        };
    };
    magnifierTool_.rule = {
        .grip = magnifier,
        .held = magnifier,
        .place = kEye,
        .canPick = resting(magnifierTool_),
        .onPick = [this] { pickMagnifier(); },
        .onFollow = [this] { zoomerSound(); },
        .onReach = [this] { magnifierOnEye(); },
        .onRelease = [this] { releaseMagnifier(); },
    };
    // In the close-up the panel magnifier brings out the large glass, while it rests.
    largeGlassTool_.inCloseUp = true;
    // Shares its grip with the magnifier rule, and closeUpOpen_ decides between the two. The
    // magnifier's state is tested as well, because it stays Placed for 0.2 s after closeUpOpen_ is
    // set.
    largeGlassTool_.rule = {
        .grip = magnifier,
        .held = largeGlass_,
        .place = kRedEyeSpot,
        .canPick = [this] { return closeUpOpen_ && magnifierTool_.state == ToolState::Resting; },
        .onPick = [this] { pickLargeGlass(); },
        .onFollow = [this] { zoomerSound(); },
        .onReach = [this] { largeGlassOnRedEye(); },
        .onRelease = [this] { releaseLargeGlass(); },
    };
    dropperTool_.inCloseUp = true;
    dropperTool_.rule = {
        .grip = dropperPanel,
        .held = dropperPanel,
        .place = kDropSpot,
        .canPick = resting(dropperTool_),
        .onPick = [this] { pickDropper(); },
        .onReach = [this] { dropperOnEye(); },
        .onRelease = [this] { releaseDropper(); },
    };
    lensBoxTool_.inCloseUp = true;
    lensBoxTool_.rule = {
        .grip = tools_[kLensBox],
        .canPick = [this] { return closeUpOpen_; },
        .onPick = [this] { tapLensBox(); },
    };
    checkerTool_.rule = {
        .grip = checker,
        .held = checker,
        .place = kFace,
        .canPick =
            [checker, isResting = resting(checkerTool_)] {
                // The second test holds the tool back until the hop started by releaseChecker, two
                // steps of 0.2 s, has ended.
                return isResting() && checker->numberOfRunningActions() == 0;
            },
        .onPick = [this] { pickChecker(); },
        .onReach = [this] { checkerOnFace(); },
        .onRelease = [this] { releaseChecker(); },
    };
    useTools({&magnifierTool_.rule, &largeGlassTool_.rule, &dropperTool_.rule, &lensBoxTool_.rule,
              &checkerTool_.rule});
}

// The sprite is moved before the reach test, so a handler that chooses its own position, such as
// magnifierOnEye, has the last word. onFollow may be empty, but onReach must be set for the tools
// that touchesMoved lists.
void Phase5::follow(Tool& tool) {
    ToolRule& rule = tool.rule;
    if (rule.held) rule.held->setPosition(touchPoint_);
    if (rule.onFollow) rule.onFollow();
    if (reaches(rule)) rule.onReach();
}

// --- Picks ------------------------------------------------------------------------------

void Phase5::pickMagnifier() {
    OVKImage* magnifier = tools_[kMagnifier];
    magnifier->stopAllActions();
    // Raised inside the tool layer so that it passes over the other tools; releaseMagnifier lowers
    // it to kToolZ.
    if (toolLayer_) toolLayer_->reorderChild(magnifier, kToolDragZ);
    magnifierTool_.state = ToolState::Held;
    ToolIndication(1);
    OVKSound::playEffect("physical_Tap.ogg");
    hideControls();
}

void Phase5::pickLargeGlass() {
    OVKImage* magnifier = tools_[kMagnifier];
    largeGlassTool_.state = ToolState::Held;
    magnifier->setVisible(false);
    magnifier->setScale(u());
    if (largeGlass_) {
        // Without this stop, the Hide that ends the glide in releaseLargeGlass could blank the
        // glass while it is being held again.
        largeGlass_->stopAllActions();
        largeGlass_->setPosition(touchPoint_);
        largeGlass_->setScale(u());
        largeGlass_->setVisible(true);
    }
    // Once the red eye has been revealed in this close-up there is nothing left for the hand to
    // point out.
    if (redEyeArmed_) ToolIndication(1);
    hideControls();
    if (toolLayer_) toolLayer_->reorderChild(magnifier, kToolDragZ);
    OVKSound::playEffect("physical_Tap.ogg");
}

void Phase5::pickDropper() {
    OVKImage* dropperPanel = tools_[kDropperPanel];
    dropperTool_.state = ToolState::Held;
    dropperPanel->stopAllActions();
    if (toolLayer_) toolLayer_->reorderChild(dropperPanel, kToolDragZ);
    ToolIndication(1);
    hideControls();
    OVKSound::playEffect("physical_Tap.ogg");
    dropperPanel->imageChange("PE_droper_Panel_Without.png");
}

void Phase5::tapLensBox() {
    OVKSound::playEffect("physical_Tap.ogg");
    // A tap while the grid is open ends here, so the opening animation and its touch lock do not
    // start again.
    if (lensGridOpen_) return;
    OpenLensLeyer();
    fun_TouchOff();
    // Touch returns after 0.5 s, the time the grid takes to grow to full size.
    scheduleOnce(schedule_selector(Phase5::EnabledTouch), 0.5f);
    hideControls();
}

void Phase5::pickChecker() {
    OVKImage* checker = tools_[kEyeChecker];
    // Rewound before the sweep that checkerOnFace starts, so the charts begin from the same place
    // at each test.
    if (strip_) strip_->resetPosition();
    checker->stopAllActions();
    if (toolLayer_) toolLayer_->reorderChild(checker, kToolDragZ);
    checkerTool_.state = ToolState::Held;
    ToolIndication(1);
    hideControls();
    OVKSound::playEffect("physical_Tap.ogg");
}

// --- Reaching ---------------------------------------------------------------------------

void Phase5::magnifierOnEye() {
    zoomer_.mute();
    // Placed bars both rules on this grip until ZoomMagnifyLayer sets Resting 0.2 s later,
    // although closeUpOpen_ turns true in this call. It also keeps the coming lift from running
    // releaseMagnifier.
    magnifierTool_.state = ToolState::Placed;
    tools_[kMagnifier]->setPosition(grid(385, 559));
    scheduleOnce(schedule_selector(Phase5::ZoomMagnifyLayer), 0.2f);
    closeUpOpen_ = true;
    showControls();
    HideIndication();
}

void Phase5::largeGlassOnRedEye() {
    // The state stays Held, so this runs again on each move inside the spot, and redEyeArmed_
    // limits the reveal and the burst to the first. eyeExamined is set before that test and so on
    // later passes too.
    checks_.eyeExamined = true;
    if (!redEyeArmed_) return;
    redEyeArmed_ = false;
    if (redEye_) {
        redEye_->imageChange("PE_eye-injuri_1.png");
        redEye_->setScale(sx(), sy());
    }
    if (taskBurst_) taskBurst_->setPosition(grid(kZoomLensPlace.x, kZoomLensPlace.y));
    TaskCompleteparticle(0);
    HideIndication();
    if (redEyeVoice_.first()) {
        voiceStep_ = 2;
        PlayVocal(0);
        // Step 2 is spoken now and step 3 is left for the timer, which reads voiceStep_ when it
        // fires 2.5 s later.
        voiceStep_ = 3;
        scheduleOnce(schedule_selector(Phase5::PlayVocal), 2.5f);
    }
}

void Phase5::dropperOnEye() {
    // Action_Dropper moves the state on to Resting within this call, so the lift finds nothing
    // Held and releaseDropper does not run after the drops.
    dropperTool_.state = ToolState::Placed;
    Action_Dropper();
    HideIndication();
    OVKSound::playEffect("PE_eye drops.ogg");
    // The 3 s let the drops, the burst and the return of the panel dropper play before the phase
    // ends.
    if (allChecks()) scheduleOnce(schedule_selector(Phase5::isCompleteStage), 3.0f);
}

void Phase5::checkerOnFace() {
    showControls();
    if (strip_) {
        // The two moves cancel out: the strip sweeps 900 design units to the left and is back
        // where it began after 2 s.
        const float away = 900 * sx();
        strip_->runAction(engine::Sequence::create(
            {engine::MoveBy::create(1.0f, {-away, 0}), engine::MoveBy::create(1.0f, {away, 0})}));
    }
    checkerTool_.state = ToolState::Placed;
    // closeUpOpen_ is false during the sight test, so the magnifier's rule would still accept a
    // pick. Moving the tools far to the right keeps them from the finger until toolsHome brings
    // them back.
    for (int n : {kMagnifier, kDropperPanel, kLensBox}) {
        if (OVKImage* t = tools_[size_t(n)]) {
            t->stopAllActions();
            t->setPosition(100000, t->getPositionY());
        }
    }
    OpenEyecheckerLayer();
    HideIndication();
}

// --- Releases ---------------------------------------------------------------------------

void Phase5::releaseLargeGlass() {
    showControls();
    zoomer_.stop();
    if (largeGlass_) {
        largeGlass_->stopAllActions();
        // The glass glides off and hides in 0.2 s, and the panel magnifier waits the same 0.2 s
        // before it shows, so one replaces the other.
        largeGlass_->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.2f, grid(108, 156)), engine::Hide::create()}));
    }
    largeGlassTool_.state = ToolState::Resting;
    if (OVKImage* magnifier = tools_[kMagnifier]) {
        if (toolLayer_) toolLayer_->reorderChild(magnifier, kToolZ);
        magnifier->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.2f), engine::Show::create()}));
    }
    // Counts only if the redness is showing at the lift. Scale 0 means that the glass has not
    // revealed it, or that the drops have already cleared it.
    if (redEye_ && redEye_->getScaleX() != 0) checks_.redEyeSeen = true;
}

void Phase5::releaseDropper() {
    showControls();
    if (OVKImage* panel = tools_[kDropperPanel]) {
        panel->stopAllActions();
        panel->setPosition(grid(280, 190));
        panel->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.1f * sx(), 1.1f * sy()),
                                      engine::ScaleTo::create(0.2f, sx(), sy())}));
        panel->imageChange("PE_droper_Panel.png");
        if (toolLayer_) toolLayer_->reorderChild(panel, kToolZ);
    }
    dropperTool_.state = ToolState::Resting;
}

void Phase5::releaseMagnifier() {
    showControls();
    zoomer_.stop();
    if (OVKImage* magnifier = tools_[kMagnifier]) {
        magnifier->setPosition(homes_[kMagnifier]);
        if (toolLayer_) toolLayer_->reorderChild(magnifier, kToolZ);
        magnifier->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.1f * u()), engine::ScaleTo::create(0.2f, u())}));
    }
    magnifierTool_.state = ToolState::Resting;
}

void Phase5::releaseChecker() {
    showControls();
    if (OVKImage* checker = tools_[kEyeChecker]) {
        checker->stopAllActions();
        if (toolLayer_) toolLayer_->reorderChild(checker, kToolZ);
        checker->setScale(u());
        checker->setPosition(grid(651, 172));
        checker->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.1f * u()), engine::ScaleTo::create(0.2f, u())}));
    }
    checkerTool_.state = ToolState::Resting;
}

// --- Close-up, drops and lenses ---------------------------------------------------------

void Phase5::ZoomMagnifyLayer(float) {
    // Sent home because it is the grip that brings out the large glass in the close-up opening
    // here.
    if (OVKImage* magnifier = tools_[kMagnifier]) magnifier->setPosition(homes_[kMagnifier]);
    if (closeUp_) closeUp_->runAction(engine::ScaleTo::create(0.5f, 1));
    magnifierTool_.state = ToolState::Resting;
    for (OVKImage* d : decorations_)
        if (d) d->setVisible(true);
    ShowTool(kDropperPanel);
    ShowTool(kLensBox);
    HideTool(kEyeChecker);
}

void Phase5::Action_Dropper() {
    // The panel dropper and dropper_ trade places: the panel one turns for 0.3 s, hides, and shows
    // again at 2.3 s, the same span in which dropper_ stands at full height.
    if (OVKImage* panel = tools_[kDropperPanel]) {
        panel->setPosition(grid(450, 604));
        panel->runAction(engine::Sequence::create(
            {engine::RotateTo::create(0.3f, -130), engine::Hide::create(),
             engine::DelayTime::create(2), engine::Show::create(),
             engine::RotateTo::create(0.3f, 0), engine::MoveTo::create(0.2f, grid(280, 190)),
             engine::ScaleTo::create(0.1f, 1.1f * u()), engine::ScaleTo::create(0.1f, sx(), sy()),
             engine::ScaleTo::create(0.1f, 1.1f * u()),
             engine::ScaleTo::create(0.1f, sx(), sy())}));
    }
    if (dropper_) {
        dropper_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f), engine::ScaleTo::create(0, sx(), sy()),
             engine::DelayTime::create(2), engine::ScaleTo::create(0, 0)}));
    }
    if (drop_) {
        drop_->setPosition(grid(358, 552));
        // One round takes 0.3 + 0.3 + 0.2 = 0.8 s, which matches the period of Dropper_Animation,
        // so the eye changes as a drop finishes falling. Two rounds end at 1.6 s.
        drop_->runAction(engine::Repeat::create(
            engine::Sequence::create({engine::DelayTime::create(0.3f), engine::Show::create(),
                                      engine::ScaleTo::create(0.3f, sx(), sy()),
                                      engine::MoveBy::create(0.2f, {0, -5 * sy()}),
                                      engine::Hide::create(), engine::Place::create(grid(358, 557)),
                                      engine::ScaleTo::create(0, sx(), 0)}),
            2));
    }
    dropperTool_.state = ToolState::Resting;
    fun_TouchOff();
    // The lock of 3 s outlasts the panel dropper's return to its place at 2.8 s. The tool is
    // already Resting, so without the lock it could be picked up in the middle of its animation.
    scheduleOnce(schedule_selector(Phase5::EnabledTouch), 3.0f);
    dropWet_ = false;
    schedule(schedule_selector(Phase5::Dropper_Animation), 0.8f, 2, 0.8f);
    voiceStep_ = 6;
    scheduleOnce(schedule_selector(Phase5::PlayVocal), 3.0f);
    if (taskBurst_) taskBurst_->setPosition(grid(kZoomLensPlace.x, kZoomLensPlace.y));
    scheduleOnce(schedule_selector(Phase5::TaskCompleteparticle), 2.8f);
    // pickDropper hid the controls, and releaseDropper does not run on this path, so these two
    // timers bring the settings and the menu button back.
    scheduleOnce(schedule_selector(Phase5::ShowSettingsLater), 2.8f);
    scheduleOnce(schedule_selector(Phase5::delayforbutton), 2.8f);
}

// The first call shows the second eye picture; the next restores the first one and shrinks the eye
// to 0, which ends the redness. A further call would change only the flag and the image of a
// sprite at scale 0, and largeGlassOnRedEye sets the image anew before a reveal.
void Phase5::Dropper_Animation(float) {
    if (!redEye_) return;
    if (!dropWet_) {
        redEye_->imageChange("PE_eye-injuri_2.png");
        dropWet_ = true;
    } else {
        redEye_->imageChange("PE_eye-injuri_1.png");
        dropWet_ = false;
        redEye_->setScale(0);
    }
}

void Phase5::OpenLensLeyer() {
    lensGridOpen_ = true;
    if (lensLayer_) {
        lensLayer_->stopAllActions();
        // Brought back from its parking place and set to 0 before growing, so a closing that was
        // interrupted does not leave the grid partly open.
        lensLayer_->setPosition(0, 0);
        lensLayer_->setScale(0);
        lensLayer_->runAction(engine::ScaleTo::create(0.5f, 1));
    }
    voiceStep_ = 5;
    // A lens chosen within 4.5 s silences this line, because CloseLensLayer unschedules PlayVocal.
    scheduleOnce(schedule_selector(Phase5::PlayVocal), 4.5f);
    OVKSound::playEffect("physical_Tap.ogg");
}

void Phase5::ClickSelectedLens(engine::Ref* sender) {
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    if (!item) return;
    const int n = item->getTag() - (kLensTag - 1);
    // Protects the name table below: a tag outside the ten lenses changes nothing, just like a
    // sender that is not a node.
    if (n < 1 || n > kLensCount) return;
    showControls();
    OVKSound::playEffect("PE_lens select.ogg");
    const char* file = names().lens[n - 1];
    if (zoomLens_) {
        zoomLens_->imageChange(file);
        zoomLens_->setVisible(true);
    }
    // Both eyeballs of the rig get the same lens file as the close-up, so the choice still shows
    // after the close-up has shrunk.
    for (RigPart ball : {RigPart::BallL, RigPart::BallR})
        if (OVKImage* eye = rig().part(ball)) eye->imageChange(file);
    lensGridOpen_ = false;
    CloseLensLayer();
    fun_TouchOff();
    // The grid closes in 0.5 s, and HideZoomManifier starts at 1 s and needs 0.5 s to shrink the
    // close-up, so at 2 s touch returns to a settled scene.
    scheduleOnce(schedule_selector(Phase5::EnabledTouch), 2.0f);
    scheduleOnce(schedule_selector(Phase5::HideZoomManifier), 1.0f);
}

void Phase5::CloseLensLayer() {
    unschedule(schedule_selector(Phase5::PlayVocal));
    lensGridOpen_ = false;
    if (lensLayer_) {
        lensLayer_->stopAllActions();
        lensLayer_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 0), engine::Place::create({100000, 100000})}));
    }
    // The brightness changes now, but the eye-checker's rule opens only when HideZoomManifier
    // clears closeUpOpen_, which is about a second later after a lens choice.
    HideTool(kDropperPanel);
    HideTool(kLensBox);
    ShowTool(kEyeChecker);
}

void Phase5::HideZoomManifier(float) {
    TaskCompleteparticle(0);
    checks_.lensFitted = true;
    if (closeUp_) {
        closeUp_->stopAllActions();
        closeUp_->runAction(engine::ScaleTo::create(0.5f, 0));
    }
    toolsHome();
    // From here the rules of the plain view apply again. Arming the red eye lets a later close-up
    // reveal it once more.
    closeUpOpen_ = false;
    redEyeArmed_ = true;
    if (allChecks()) isCompleteStage(0);
}

// --- Sight test -------------------------------------------------------------------------

void Phase5::OpenEyecheckerLayer() {
    if (OVKImage* checker = tools_[kEyeChecker])
        checker->setPosition(10000, checker->getPositionY());
    // The close-up picture serves as the backdrop of the sight test, yet closeUpOpen_ stays false,
    // so the rules for the close-up tools remain shut.
    if (closeUp_) {
        closeUp_->stopAllActions();
        closeUp_->runAction(engine::ScaleTo::create(0.2f, 1));
    }
    for (OVKImage* d : decorations_)
        if (d) d->setVisible(false);
    if (strip_) {
        strip_->applyHidden(false);
        strip_->touchOff(false);
    }
    // Gives 1 to 6, one value fewer than there are charts; isRightChart makes up the difference.
    chartTarget_ = int(engine::arc4random() % 6) + 1;
}

// Maps seven charts onto six targets. Charts 1 to 5 stand for themselves, 6 stands for 5 and 7 for
// 6. Target 5 is therefore met by chart 5 or 6, target 6 only by chart 7, and the lower targets by
// the chart of the same number.
bool Phase5::isRightChart(int target, int chart) {
    const int stands = chart <= 5 ? chart : chart - 1;
    return target == stands;
}

void Phase5::ActionEyeChecker(engine::Ref* sender) {
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    if (!item) return;
    const int n = item->getTag() - (kChartTag - 1);
    if (n < 1 || n > kChartCount) return;
    if (chart_) {
        chart_->imageChange(names().chart[n - 1]);
        chart_->setVisible(true);
    }
    if (notebook_) notebook_->setVisible(true);
    if (notebookPage_) notebookPage_->setVisible(true);
    OVKSound::playEffect("PE_number lens change.ogg");
    if (n == 2) OVKSound::playEffect("PE_number lens change.ogg");
    if (isRightChart(chartTarget_, n)) {
        if (notebookPage_) notebookPage_->imageChange(names().page[0]);
        fun_TouchOff();
        // The strip is a touch handler of its own; a second right chart must not count twice.
        if (strip_) strip_->touchOff(true);
        // The voice comes after 1 s and the closing after 2 s. HideEyeCheckerLayer turns touch
        // back on, so this timer must not be dropped.
        scheduleOnce(schedule_selector(Phase5::HideEyeCheckerLayer), 2.0f);
        voiceStep_ = 8;
        scheduleOnce(schedule_selector(Phase5::PlayVocal), 1.0f);
        if (taskBurst_) taskBurst_->setPosition(grid(384, 512));
        TaskCompleteparticle(0);
        if (chart_)
            chart_->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.2f, 1.1f * u()), engine::ScaleTo::create(0.2f, u())}));
        return;
    }
    // A wrong chart 2 gives page 3, and any other wrong chart gets 2 or 3 from the random bit.
    // Page 1 is kept for the right chart; the array index is one lower than the page.
    const int page = n == 2 ? 3 : int(engine::arc4random() & 1) + 2;
    if (notebookPage_) notebookPage_->imageChange(names().page[page - 1]);
}

// Undoes what checkerOnFace and OpenEyecheckerLayer set up: the tools come back from the far
// right, the strip goes hidden and deaf, and the close-up shrinks. sightTested is set before
// allChecks() is asked, so this step can itself end the phase.
void Phase5::HideEyeCheckerLayer(float) {
    checkerTool_.state = ToolState::Resting;
    checks_.sightTested = true;
    toolsHome();
    if (closeUp_) {
        closeUp_->stopAllActions();
        closeUp_->runAction(engine::ScaleTo::create(0.2f, 0));
    }
    for (OVKImage* d : decorations_)
        if (d) d->setVisible(false);
    if (strip_) {
        strip_->applyHidden(true);
        strip_->touchOff(true);
    }
    fun_TouchON();
    for (OVKImage* piece : {chart_, notebookPage_, notebook_})
        if (piece) piece->setVisible(false);
    HideTool(kDropperPanel);
    HideTool(kLensBox);
    if (allChecks()) isCompleteStage(0);
}
