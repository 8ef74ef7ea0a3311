/*
 * Runs three examination tasks on the patient: taking the temperature, listening to the heart and
 * giving an injection. The build creates the sprites, then describes the tools as rules whose
 * callbacks move those sprites as touches arrive. The thermometer and stethoscope run alone: pick,
 * reach, a timed measurement with touches off, then a finish routine that counts the task. The
 * injection is a chain in which injection_ and the parking of sprites decide what can be used
 * next, first on the main screen and then in a close-up layer. fun_LastSound speaks the closing
 * line when all three are done.
 */
#include "phases/Phase1.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Layer.h"
#include "engine/nodes/ProgressTimer.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

using engine::Vec2;

namespace {

// Places are in design units and pass through grid() or addSprite. The panel and close-up places
// serve both as the sprite's first position and as its rule's home, so a tool slides back to where
// it was built; the filled syringe is built parked and reaches its home when the filling ends.
constexpr Vec2 kThermoPlace{150, 162}, kStethoPlace{373, 156}, kInjectionPlace{620, 162};
constexpr Vec2 kFilledSyringePlace{654, 294}, kCottonPlace{339, 346}, kZoomSyringePlace{120, 597},
    kBandAidPlace{571, 363};
constexpr Vec2 kInMouth{443, 690}, kHeartSpot{410, 536}, kListening{263, 580}, kArmSpot{296, 491};
constexpr float kSlideHome = 0.2f;  // a close-up tool let go short of its spot
// The fill limit and step are plain scale values, not multiplied by sy(), unlike the liquid's
// starting scale.
constexpr float kFillLimit = 1, kFillStep = 0.026f;
constexpr float kInjectStep = 0.042f, kInjectNarrow = 0.005f, kInjectMinWidth = 0.85f,
                kInjectDoneAt = 0.15f;
constexpr int kRubsNeeded = 50;
constexpr uint8_t kDimmed = 100;

// Lets the finish routines fade gauges whose picture may be missing; a null node is skipped.
void fade(engine::Node* node, engine::ActionInterval* action) {
    if (node) node->runAction(action);
}

}  // namespace

// --- Build ------------------------------------------------------------------------------

void Phase1::buildPhaseObjects() {
    // The order matters: setUpTools copies the sprite pointers into the rules, so a sprite created
    // after it would stay null there.
    fun_SetPanelButton();
    fun_MoveObjects();
    fun_createZoomLayer();
    setUpTools();
    // The open mouth of the measurement, loaded now so that play never reads a file.
    engine::TextureCache::instance().addImage(rig().imageFile("char%d_lips_%d.png", 11));
}

// The bottle has no rule of its own. It becomes the grip of the injection rule, so tapping it does
// the same as tapping the syringe thumbnail.
void Phase1::fun_SetPanelButton() {
    thermoThumb_ = addSprite("ph_ph1_thumb_thermometer.png", kThermoPlace, 11);
    stethoThumb_ = addSprite("ph_ph1_thumb_stethoscop.png", kStethoPlace, 11);
    injectionThumb_ = addSprite("ph_ph1_thumb_injection.png", kInjectionPlace, 11);
    bottleThumb_ = addSprite("ph_ph1_thumb_bottle.png", {590, 162}, 11);
}

// Creates the main-screen pieces before they are needed. Gauges stand in their final place at
// opacity 0 and are faded in by a pick, while tools wait at the parking position until a pick or
// an earlier step places them.
void Phase1::fun_MoveObjects() {
    const Vec2 park{kPark, kPark};
    meter_ = addSprite("Move_meter.png", {645, 568}, 12);
    mercury_ = addSprite("Move_meter1.png", {647, 419}, 12);
    meterCover_ = addSprite("Move_meter-object.png", {645, 568}, 12);
    arrow_ = addSprite("Move_arrow.png", {584, 454}, 12);
    if (mercury_) {
        // Anchored at its foot, the column grows upwards when its y scale goes from a tenth to
        // full height; with the default centre anchor it would grow both ways.
        mercury_->setAnchorPoint({0.5f, 0});
        mercury_->setScaleY(0.1f * sy());
    }
    for (OVKImage* gauge : {meter_, mercury_, meterCover_, arrow_})
        if (gauge) gauge->setOpacity(0);
    thermometer_ = addSprite("Move_thermometre.png", park, 15);

    heart_ = addSprite("Move_heart.png", {630, 513}, 12);
    if (heart_) heart_->setOpacity(0);
    // The bar exists only when its picture loads, so later code tests heartBar_ before using it.
    // It is not made by addSprite, so its scale, position and parent are set here.
    if (engine::Sprite* fill = engine::Sprite::create("Move_red-object-for-process.png")) {
        heartBar_ = engine::ProgressTimer::create(fill);
        heartBar_->setMidpoint({0, 0});
        heartBar_->setBarChangeRate({0, 1});
        heartBar_->setPercentage(0);
        heartBar_->setAnchorPoint({0.5f, 0});
        heartBar_->setScale(sx(), sy());
        heartBar_->setPosition(grid(630, 445));
        addChild(heartBar_, 12);
    }
    stethoscope_ = addSprite("Move_stethoscop.png", park, 15);
    heartSpot_ = addSprite("Move_stethoscop_Touch.png", park, 15);
    chestPiece_ = addSprite("Move_stethoscop_Touch.png", park, 15);
    // These boxes are never shown. They serve as areas for the overlap test: chestPiece_ is the
    // stethoscope's probe and heartSpot_ its target.
    for (OVKImage* box : {heartSpot_, chestPiece_})
        if (box) {
            box->applyColor(255, 0, 0);
            box->setVisible(false);
        }

    panelSyringe_ = addSprite("Move_injection.png", park, 14);
    syringeLiquid_ = addSprite("Move_liquid-2.png", park, 12);
    if (syringeLiquid_) syringeLiquid_->setScaleY(0.01f * sy());
    plunger_ = addSprite("Move_injection-handle.png", park, 13);
    filledSyringe_ = addSprite("Injection_Filled.png", park, 13);
    armTarget_ = addSprite("Move_stethoscop_Touch.png", park, 13);
    if (armTarget_) {
        // Half the size, so that the filled syringe has to come closer to the arm before it counts
        // as reached.
        armTarget_->setScale(0.5f * sx(), 0.5f * sy());
        armTarget_->setVisible(false);
    }
}

// Builds the injection close-up as one layer at z 50, above the main-screen tools at z 11 to 15,
// and keeps it parked until syringeOnArm moves it to (0, 0). Its children can therefore stand
// ready in their places from the start, apart from the placed syringe's three pieces, which
// syringeOnSpot brings in.
void Phase1::fun_createZoomLayer() {
    zoomLayer_ = engine::Layer::create();
    zoomLayer_->setPosition(parked());
    addChild(zoomLayer_, 50);
    const Vec2 park{kPark, kPark};
    addSprite("ph1_Zoom_bg.png", {384, 512}, 1, zoomLayer_);
    addSprite("ph1_Zoom_frame.png", {384, 512}, 2, zoomLayer_);
    addSprite("ph1_Zoom_hand.png", {377, 508}, 3, zoomLayer_);
    zoomTargetArm_ = addSprite("ph1_Zoom_tyarget-hand.png", {421, 594}, 3, zoomLayer_);
    zoomSpot_ = addSprite("ph1_Zoom_injuri.png", {385, 563}, 7, zoomLayer_);
    zoomSyringe_ = addSprite("Injection_Filled.png", kZoomSyringePlace, 10, zoomLayer_);
    zoomCotton_ = addSprite("ph1_Zoom_cotoon.png", kCottonPlace, 11, zoomLayer_);
    zoomWetSpot_ = addSprite("ph1_Zoom_ctn_liquid.png", {377, 569}, 5, zoomLayer_);
    if (zoomWetSpot_) zoomWetSpot_->setVisible(false);
    zoomBandAid_ = addSprite("ph1_Zoom_bandaid.png", kBandAidPlace, 10, zoomLayer_);
    placedSyringe_ = addSprite("ph1_Zoom_injection.png", park, 6, zoomLayer_);
    placedPlunger_ = addSprite("ph1_Zoom_injection-handle.png", park, 5, zoomLayer_);
    placedLiquid_ = addSprite("ph1_Zoom_liquid.png", park, 4, zoomLayer_);
    // Anchored at its top edge, the liquid keeps that edge in place while inject() shrinks it, so
    // its lower end follows the rising plunger.
    if (placedLiquid_) placedLiquid_->setAnchorPoint({0.5f, 1});
}

// --- Tools ------------------------------------------------------------------------------

void Phase1::setUpTools() {
    // The callbacks capture this and read the members when they run, so they see the current
    // state. The rules are handed over by address, which is why they live in the member rules_ and
    // not in a local.
    const auto freeToPick = [this] { return !toolsLocked(); };
    Tools& t = rules_;
    t.thermometer = {
        .id = kThermometer,
        .thumb = thermoThumb_,
        .home = kThermoPlace,
        .held = thermometer_,
        .targets = {rig().part(RigPart::Lips)},
        .canPick = freeToPick,
        .onPick = [this] { pickThermometer(); },
        .onReach = [this] { thermometerInMouth(); },
        .onRelease = [this] { releaseThermometer(); },
        .closingLineWhenLast = true,
    };
    t.stethoscope = {
        .id = kStethoscope,
        .thumb = stethoThumb_,
        .home = kStethoPlace,
        .held = stethoscope_,
        .probe = chestPiece_,
        .targets = {heartSpot_},
        .canPick = freeToPick,
        .canReach = [this] { return chestPiece_ != nullptr; },
        .onPick = [this] { pickStethoscope(); },
        .onFollow =
            [this] {
                // The chest piece is a separate sprite, so it must be moved with each follow step
                // or the overlap test would use an old position.
                if (chestPiece_) chestPiece_->setPosition(touchPoint_ + chestPieceOffset());
            },
        .onReach = [this] { stethoscopeOnHeart(); },
        .onRelease = [this] { releaseStethoscope(); },
        .closingLineWhenLast = true,
    };
    setUpSyringe();
    setUpCloseUp();
    useTools({&t.thermometer, &t.stethoscope, &t.injection, &t.filling, &t.filledSyringe, &t.cotton,
              &t.zoomSyringe, &t.plunger, &t.bandAid});
}

// Rules for the part of the injection on the main screen. Filling and the filled syringe have no
// canPick: their sprites are parked out of reach until the step before places them, and that keeps
// the order.
void Phase1::setUpSyringe() {
    Tools& t = rules_;
    // A tap on the syringe or the bottle sets out the syringe; it counts once the band aid is on.
    t.injection = {
        .thumb = injectionThumb_,
        .grip = bottleThumb_,
        .home = kInjectionPlace,
        .canPick = [this] { return injection_ == Injection::Ready; },
        .onPick = [this] { pickInjection(); },
    };
    // Pulling the plunger up fills the syringe; a lift leaves it held for the next pull.
    t.filling = {
        .id = kFilling,
        .grip = plunger_,
        .onPick = [this] { previousTouch_ = touchPoint_; },
        .onMove = [this] { fillSyringe(); },
        .keepsHold = true,
    };
    t.filledSyringe = {
        .id = kFilledSyringe,
        .grip = filledSyringe_,
        .home = kFilledSyringePlace,
        .held = filledSyringe_,
        .targets = {armTarget_},
        .canReach = [this] { return !injectionDone(); },
        .onPick = [this] { parkHint(); },
        .onReach = [this] { syringeOnArm(); },
        .onRelease =
            [this] {
                // The controls stay hidden after a miss, unlike with the thermometer and
                // stethoscope, because the injection is still under way until the band aid is on.
                slideHome(rules_.filledSyringe, kSlideHome);
                hintStroke(grid(704, 290), grid(317, 436));
            },
    };
}

void Phase1::setUpCloseUp() {
    // Makes a canPick test for one step, with the step copied into the lambda. As injection_ holds
    // one value at a time, the four close-up tools can be picked only in the order cotton,
    // syringe, plunger, band aid.
    const auto at = [this](Injection step) { return [this, step] { return injection_ == step; }; };
    Tools& t = rules_;
    t.cotton = {
        .id = kCotton,
        .grip = zoomCotton_,
        .home = kCottonPlace,
        .canPick = at(Injection::Cotton),
        .onPick =
            [this] {
                sayOnce(saidSpirit_, "PH1_spirit.ogg");
                OVKSound::playEffect("physical_Tap.ogg");
                parkHint();
            },
        .onMove = [this] { rubCotton(); },
        .onRelease = [this] { releaseCotton(); },
    };
    t.zoomSyringe = {
        .id = kZoomSyringe,
        .grip = zoomSyringe_,
        .home = kZoomSyringePlace,
        .held = zoomSyringe_,
        .targets = {zoomSpot_},
        .canPick = at(Injection::Syringe),
        .onPick =
            [this] {
                // Raises the held syringe above its neighbours in the close-up, whose highest z is
                // 11.
                zoomLayer_->reorderChild(zoomSyringe_, 15);
                OVKSound::playEffect("physical_Tap.ogg");
                parkHint();
            },
        .onReach = [this] { syringeOnSpot(); },
        .onRelease =
            [this] {
                slideHome(rules_.zoomSyringe, kSlideHome);
                hintStroke(grid(188, 576), grid(413, 515));
            },
    };
    // Pushing the placed plunger injects; the previous touch carries on from the last move.
    t.plunger = {
        .id = kInjecting,
        .grip = placedPlunger_,
        .canPick = at(Injection::Plunger),
        .onMove = [this] { inject(); },
        .keepsHold = true,
    };
    t.bandAid = {
        .id = kBandAid,
        .grip = zoomBandAid_,
        .home = kBandAidPlace,
        .held = zoomBandAid_,
        .targets = {zoomSpot_},
        .canPick = at(Injection::BandAid),
        .onPick =
            [this] {
                parkHint();
                OVKSound::playEffect("physical_Tap.ogg");
                // A zero result keeps the earlier voiceId_, so fun_LastSound still has the id of
                // the last line that was stored.
                if (unsigned id = sayOnce(saidBandage_, "oh put on the bandage.ogg")) voiceId_ = id;
            },
        .onReach = [this] { bandAidOn(); },
        .onRelease = [this] { slideHome(rules_.bandAid, kSlideHome); },
    };
}

// Distance from the stethoscope's position to its listening end. Example in design units: at
// kListening (263, 580) the end lies at (399, 540), close to the heart spot at (410, 536).
Vec2 Phase1::chestPieceOffset() const {
    return {136 * sx(), -40 * sy()};
}

// --- Pieces ---------------------------------------------------------------------------

void Phase1::showLips(int frame) {
    if (OVKImage* lips = rig().part(RigPart::Lips))
        lips->imageChange(rig().imageFile("char%d_lips_%d.png", frame));
}

// Sends a tool back and swaps it for its thumbnail. The held sprite glides for 0.3 s, then hides
// and parks; the thumbnail waits the same 0.3 s before it appears, so the two are not seen side by
// side. Change both times together.
void Phase1::returnToPanel(const ToolRule& tool) {
    const Vec2 at = homeOf(tool);
    if (tool.held) {
        tool.held->stopAllActions();
        tool.held->runAction(
            engine::Sequence::create({engine::MoveTo::create(0.3f, at), engine::Hide::create(),
                                      engine::Place::create(parked())}));
    }
    if (tool.thumb)
        tool.thumb->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f), engine::Place::create(at), engine::Show::create()}));
}

// --- Thermometer ------------------------------------------------------------------------

void Phase1::pickThermometer() {
    hideControls();
    OVKSound::playEffect("physical_Tap.ogg");
    sayOnce(saidTemperature_, "PH1_check my tempreture.ogg");
    for (OVKImage* gauge : {meter_, mercury_, meterCover_, arrow_})
        if (gauge) {
            // Drops what the last use left running: a fade-out that would fight the fade-in, and
            // the arrow's pulse, which repeats forever and is not stopped by the finish routine.
            gauge->stopAllActions();
            gauge->runAction(engine::FadeIn::create(0.2f));
        }
    if (mercury_) mercury_->setScale(sx(), 0.1f * sy());
    if (arrow_) {
        arrow_->setScale(sx(), sy());
        arrow_->setPosition(grid(610, 454));
    }
    takeFromPanel(rules_.thermometer);
    if (OVKImage* lips = rig().part(RigPart::Lips))
        hintBob(pointInLayer(lips) + Vec2(40 * sx(), -50 * sy()));
}

// Starts the measurement, which then runs on timers with touches off. After 1 s the mercury and
// arrow rise for 2 s, so they arrive at 3.0 s; the finish routine runs at 3.1 s, the thermometer
// glides home until 3.4 s and its thumbnail appears then. Changing one of these times means
// changing the others.
void Phase1::thermometerInMouth() {
    // Breathing moves the head layer, and the thermometer is set at a fixed screen point, so the
    // layers are first brought to rest at (0, 0). The finish routine starts breathing again.
    rig().fun_char1_breath_Stop();
    thermoUse_.reached = true;
    showLips(11);
    // The id is kept because the finish routine has to stop this sound.
    thermoSoundId_ = OVKSound::playEffect("PH1_thermometer.ogg", true);
    fun_TouchOff();
    thermometer_->setPosition(grid(kInMouth.x, kInMouth.y));
    if (mercury_)
        mercury_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(1), engine::ScaleTo::create(2, sx(), sy())}));
    if (arrow_) {
        arrow_->stopAllActions();
        arrow_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(1), engine::MoveTo::create(2, grid(610, 762))}));
        arrow_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.2f, sx() / 2, sy() / 2),
                                      engine::ScaleTo::create(0.2f, sx(), sy())})));
    }
    scheduleOnce(schedule_selector(Phase1::fun_Thermometer_ActionFinish), 3.1f);
    scheduleOnce(schedule_selector(Phase1::fun_ThermometerSound), 2);
    const Vec2 home = homeOf(rules_.thermometer);
    thermometer_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(3.1f), engine::MoveTo::create(0.3f, home),
         engine::Hide::create(), engine::Place::create(parked())}));
    if (thermoThumb_)
        thermoThumb_->runAction(
            engine::Sequence::create({engine::DelayTime::create(3.4f), engine::Place::create(home),
                                      engine::Show::create()}));
    parkHint();
}

// Let go short of the mouth: the finish routine still runs to restore the lips and fade the
// gauges, but with reached false it counts no task and plays no burst.
void Phase1::releaseThermometer() {
    showControls();
    scheduleOnce(schedule_selector(Phase1::fun_Thermometer_ActionFinish), 0);
    returnToPanel(rules_.thermometer);
    parkHint();
}

// --- Stethoscope ------------------------------------------------------------------------

void Phase1::pickStethoscope() {
    hideControls();
    OVKSound::playEffect("physical_Tap.ogg");
    sayOnce(saidHeartbeat_, "PH1_check my heartbeat.ogg");
    if (heartSpot_) heartSpot_->setPosition(grid(kHeartSpot.x, kHeartSpot.y));
    for (engine::Node* gauge :
         {static_cast<engine::Node*>(heart_), static_cast<engine::Node*>(heartBar_)})
        if (gauge) {
            gauge->stopAllActions();
            gauge->runAction(engine::FadeIn::create(0.2f));
        }
    // Each pick starts listening from zero. The count and the bar are reset together because
    // fun_FillHeart adds to the count and copies it to the bar.
    heartPercent_ = 0;
    if (heartBar_) heartBar_->setPercentage(0);
    takeFromPanel(rules_.stethoscope);
    if (stethoscope_ && chestPiece_)
        chestPiece_->setPosition(stethoscope_->getPosition() + chestPieceOffset());
    hintBob(grid(432, 489));
}

// Starts listening. fun_FillHeart runs every 0.1 s and adds 5, so it takes 20 calls, about 2 s, to
// reach 100 and end the measurement. Touches are off until then.
void Phase1::stethoscopeOnHeart() {
    stethoUse_.reached = true;
    expressions().char1_WeiredExpression();
    heartSoundId_ = OVKSound::playEffect("PH1_stetoscope.ogg", true);
    fun_TouchOff();
    stethoscope_->setPosition(grid(kListening.x, kListening.y));
    schedule(schedule_selector(Phase1::fun_FillHeart), 0.1f);
    parkHint();
}

// Let go short of the heart: both overlap boxes are parked, and the finish routine fades the
// gauges without counting a task, since reached is false.
void Phase1::releaseStethoscope() {
    showControls();
    scheduleOnce(schedule_selector(Phase1::fun_Stethoscope_ActionFinish), 0);
    park(heartSpot_);
    park(chestPiece_);
    returnToPanel(rules_.stethoscope);
    parkHint();
}

// --- Injection --------------------------------------------------------------------------

void Phase1::pickInjection() {
    hideControls();
    OVKSound::playEffect("physical_Tap.ogg");
    // Leaving Ready makes canPick refuse a second tap on the bottle, which would otherwise reset a
    // syringe that is partly filled.
    injection_ = Injection::Preparing;
    expressions().char1_LeftEyeCloseExpression();
    sayOnce(saidInjection_, "PH1_i need an injection.ogg");
    if (panelSyringe_) panelSyringe_->setPosition(grid(580, 271));
    if (syringeLiquid_) {
        syringeLiquid_->setPosition(grid(580, 252));
        syringeLiquid_->setScaleY(0.01f * sy());
    }
    if (plunger_) plunger_->setPosition(grid(580, 310));
    if (injectionThumb_) {
        injectionThumb_->setVisible(false);
        park(injectionThumb_);
    }
    hintStroke(grid(647, 283), grid(657, 347));
}

void Phase1::fillSyringe() {
    if (!syringeLiquid_) return;
    const bool higher = touchPoint_.y > previousTouch_.y;
    if (higher && syringeLiquid_->getScaleY() <= kFillLimit) {
        if (plunger_) plunger_->setPositionY(plunger_->getPositionY() + sy());
        syringeLiquid_->setScaleY(syringeLiquid_->getScaleY() + kFillStep);
    } else if (syringeLiquid_->getScaleY() >= kFillLimit) {
        OVKSound::playEffect("PH1_injection in take.ogg");
        letGo();
        park(panelSyringe_);
        park(syringeLiquid_);
        park(plunger_);
        if (filledSyringe_) filledSyringe_->setPosition(homeOf(rules_.filledSyringe));
        if (armTarget_) armTarget_->setPosition(grid(kArmSpot.x, kArmSpot.y));
        hintStroke(grid(704, 290), grid(317, 436));
    }
    previousTouch_ = touchPoint_;
}

void Phase1::syringeOnArm() {
    if (injectionThumb_) injectionThumb_->setOpacity(kDimmed);
    if (bottleThumb_) bottleThumb_->setOpacity(kDimmed);
    injection_ = Injection::Cotton;
    // At (0, 0) the close-up's coordinates match those of this layer, which rubCotton needs when
    // it puts the cotton straight at touchPoint_.
    if (zoomLayer_) zoomLayer_->setPosition(0, 0);
    // Lifts the hint hand over the close-up, which stands at z 50 and would cover it.
    if (hintHand_) reorderChild(hintHand_, 60);
    hintStroke(grid(400, 280), grid(413, 515));
    park(filledSyringe_);
    // The thumbnail returns to the panel, already dimmed like the bottle to show that it is used
    // up; pickInjection had hidden and parked it.
    if (injectionThumb_) {
        injectionThumb_->setVisible(true);
        injectionThumb_->setPosition(homeOf(rules_.injection));
    }
}

// The cotton follows the finger, and only moves that overlap the spot count. Leaving the spot
// silences the rubbing sound but keeps the count, so several strokes add up.
void Phase1::rubCotton() {
    if (!zoomCotton_) return;
    zoomCotton_->setPosition(touchPoint_);
    if (!meets(zoomCotton_, zoomSpot_)) return cottonSound_.stop();
    cottonSound_.start("PH1_cotton.ogg");
    // The count is raised before the test, so the 50th rub still returns and the 51st completes
    // the step.
    if (++rubCount_ <= kRubsNeeded) return;
    playTaskBurst(pointInLayer(zoomSpot_));
    cottonSound_.stop();
    injection_ = Injection::Syringe;
    letGo();
    park(zoomCotton_);
    if (zoomWetSpot_) {
        zoomWetSpot_->setVisible(true);
        // The wet mark fades over 5 s by itself while the next step is already open, and is parked
        // afterwards.
        zoomWetSpot_->runAction(engine::Sequence::create(
            {engine::FadeOut::create(5), engine::Place::create(parked())}));
    }
    if (hintHand_) reorderChild(hintHand_, 60);
    hintStroke(grid(188, 576), grid(413, 515));
}

void Phase1::releaseCotton() {
    cottonSound_.stop();
    if (rubCount_ >= kRubsNeeded) return;
    hintStroke(grid(400, 280), grid(413, 515));
    slideHome(rules_.cotton, kSlideHome);
}

// Replaces the single held syringe with barrel, liquid and plunger as separate sprites, so that
// inject() can move the plunger and shrink the liquid while the barrel stays still.
void Phase1::syringeOnSpot() {
    injection_ = Injection::Plunger;
    park(zoomSyringe_);
    if (placedSyringe_) placedSyringe_->setPosition(grid(385, 451));
    if (placedLiquid_) placedLiquid_->setPosition(grid(382, 478));
    if (placedPlunger_) placedPlunger_->setPosition(grid(385, 312));
    hintStroke(grid(437, 246), grid(466, 370));
}

void Phase1::inject() {
    if (!placedLiquid_) return;
    const bool higher = touchPoint_.y > previousTouch_.y;
    const float level = placedLiquid_->getScaleY();
    if (higher && level >= 0) {
        if (placedPlunger_) placedPlunger_->setPositionY(placedPlunger_->getPositionY() + 3 * sy());
        placedLiquid_->setScaleY(level - kInjectStep);
        if (placedLiquid_->getScaleX() > kInjectMinWidth * sx())
            placedLiquid_->setScaleX(placedLiquid_->getScaleX() - kInjectNarrow * sx());
        if (placedLiquid_->getScaleY() < 0.5f)
            sayOnce(saidPainful_, "PH1_i know its painful but i will bare the pain.ogg");
    } else if (level <= kInjectDoneAt) {
        // The burst falls back to the liquid's place when the picture of the spot is missing.
        playTaskBurst(pointInLayer(zoomSpot_ ? zoomSpot_ : placedLiquid_));
        OVKSound::playEffect("PH1_injection giving.ogg");
        letGo();
        placedLiquid_->setScaleY(0);
        injection_ = Injection::BandAid;
        for (OVKImage* done : {zoomTargetArm_, placedSyringe_, placedLiquid_, placedPlunger_})
            park(done);
        hintStroke(grid(595, 312), grid(400, 519));
    }
    previousTouch_ = touchPoint_;
}

// Ends the injection. The band aid and the spot stay visible for 3 s and shrink until 3.2 s, the
// close-up is parked at 3.5 s, and the closing line is tried at 5 s. Parking the layer earlier
// would cut off the shrinking.
void Phase1::bandAidOn() {
    showControls();
    playTaskBurst(pointInLayer(zoomSpot_));
    OVKSound::playEffect("PH1_Band aid.ogg");
    // Both sprites are children of the close-up layer, so the position can be copied without
    // conversion.
    zoomBandAid_->setPosition(zoomSpot_->getPosition());
    parkHint();
    for (OVKImage* covered : {zoomBandAid_, zoomSpot_})
        covered->runAction(engine::Sequence::create({engine::DelayTime::create(3),
                                                     engine::ScaleTo::create(0.2f, 0),
                                                     engine::Place::create(parked())}));
    zoomLayer_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(3.5f), engine::Place::create(parked())}));
    injection_ = Injection::Done;
    scheduleOnce(schedule_selector(Phase1::fun_LastSound), 5);
    // The closing line waits for the scheduled call above, after the band-aid line.
    countTask(rules_.injection);
}

// --- Task finish ------------------------------------------------------------------------

void Phase1::fun_Thermometer_ActionFinish(float) {
    showControls();
    // Marked used before the completion test, so that the closing line can speak when the
    // thermometer is the last task.
    thermoUse_.finished = true;
    if (thermoUse_.reached) {
        countTask(rules_.thermometer);
        rig().scheduleBreath(1.0f);
        if (OVKImage* lips = rig().part(RigPart::Lips)) playTaskBurst(pointInLayer(lips));
        thermoUse_.reached = false;
    }
    showLips(15);
    if (thermoSoundId_) OVKSound::stopEffect(thermoSoundId_);
    // Cleared so that a later run, after a release with no sound started, does not stop an old id.
    thermoSoundId_ = 0;
    fun_TouchON();
    for (OVKImage* gauge : {meter_, mercury_, meterCover_, arrow_})
        fade(gauge, engine::FadeOut::create(0.1f));
}

// The stethoscope's counterpart of the thermometer finish: called directly by fun_FillHeart when
// listening is complete, or by timer after an early release, when reached is false and no task is
// counted.
void Phase1::fun_Stethoscope_ActionFinish(float) {
    showControls();
    stethoUse_.finished = true;  // before the completion test, as for the thermometer
    if (stethoUse_.reached) {
        countTask(rules_.stethoscope);
        playTaskBurst(grid(401, 543));
        stethoUse_.reached = false;
    }
    if (heartSoundId_) OVKSound::stopEffect(heartSoundId_);
    heartSoundId_ = 0;
    fun_TouchON();
    fade(heart_, engine::FadeOut::create(0.1f));
    fade(heartBar_, engine::FadeOut::create(0.1f));
}

void Phase1::fun_FillHeart(float) {
    // Counted here rather than read off the bar, so that listening ends (and touches come
    // back) even when the bar's picture is missing.
    heartPercent_ += 5;
    // The bar only mirrors the count; the end of listening is decided by heartPercent_ alone.
    if (heartBar_) heartBar_->setPercentage(heartPercent_);
    if (heartPercent_ < 100) return;
    unschedule(schedule_selector(Phase1::fun_FillHeart));
    // Stopped before the finish routine so that its fade-out of the gauge survives.
    for (engine::Node* node :
         {static_cast<engine::Node*>(heart_), static_cast<engine::Node*>(heartBar_),
          static_cast<engine::Node*>(stethoscope_)})
        if (node) node->stopAllActions();
    // Runs while reached is still set, so the task is counted here. returnToPanel follows it and
    // sends the stethoscope home from the listening position.
    fun_Stethoscope_ActionFinish();
    returnToPanel(rules_.stethoscope);
    park(heartSpot_);
    park(chestPiece_);
}

// Speaks the closing line after the band aid, if the other two tools have been used. saidLastLine_
// is asked last, so a call that comes too early returns before touching it and the line can still
// be spoken later.
void Phase1::fun_LastSound(float) {
    if (!injectionDone() || !thermoUse_.finished || !stethoUse_.finished || !saidLastLine_.first())
        return;
    // Cuts off the stored voice line so that it does not overlap the closing one.
    OVKSound::stopEffect(voiceId_);
    OVKSound::playEffect("PH1_hope all is ok.ogg");
}

void Phase1::fun_ThermometerSound(float) {}
