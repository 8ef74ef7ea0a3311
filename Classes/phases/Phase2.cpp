/*
 * Runs three panel tasks: a blood pressure cuff dragged to the arm, a saline drip started by a
 * tap, and syrup fed with a spoon. Rules built in setUpTools tie touches to the pick, reach, move
 * and release steps. A step that needs time turns touches off and schedules a callback, which
 * counts the task or hands control back. The syrup task is a chain of such callbacks, with
 * syrupOut_ barring other picks until its end. Tick counters return to 1 when a task finishes, so
 * each task can be played again.
 */
#include "phases/Phase2.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"

using engine::Vec2;

namespace {

// Each place serves twice, as the thumbnail's starting position and as the home in its tool rule,
// so a tool returns to where it was first drawn.
constexpr Vec2 kCuffPlace{145, 162}, kSalinePlace{365, 156}, kSyrupPlace{570, 182},
    kSpoonPlace{640, 162};
// Both gauge places share y 651, so the gauge slides straight sideways, 350 grid units in and the
// same way out.
constexpr Vec2 kGaugeOut{1000, 651}, kGaugeIn{650, 651}, kArm{466, 500};
constexpr float kGlide = 0.2f;      // the cuff back to the panel
constexpr int kGaugeTicksDone = 4;  // the tick count after the third tick
constexpr int kDripFrames = 4;
constexpr float kLiquidOffsetX = -29;  // the spoon's bowl, left of its centre
constexpr const char* kDripFrame = "ph2_Move_btl_Anim%d.png";

}  // namespace

// --- Build ------------------------------------------------------------------------------

void Phase2::buildPhaseObjects() {
    // The sprites come first because setUpTools copies their pointers into the rules; in the other
    // order the rules would miss them.
    fun_SetPanelButton();
    setUpTools();
    // The pictures shown during play, loaded now so that no touch or tick reads a file.
    engine::TextureCache& cache = engine::TextureCache::instance();
    for (int lips : {10, 15}) cache.addImage(rig().imageFile("char%d_lips_%d.png", lips));
    char file[32];
    // Starts at 2 because frame 1 is already in use as the picture of dripAnim_.
    for (int frame = 2; frame <= kDripFrames; ++frame) {
        std::snprintf(file, sizeof file, kDripFrame, frame);
        cache.addImage(file);
    }
}

void Phase2::fun_SetPanelButton() {
    const Vec2 park{kPark, kPark};
    cuffThumb_ = addSprite("ph2_thumb_blood-presuer.png", kCuffPlace, 11);
    salineThumb_ = addSprite("ph2_thumb_boltte.png", kSalinePlace, 11);
    syrupThumb_ = addSprite("ph2_thumb_bottle.png", kSyrupPlace, 11);
    spoon_ = addSprite("ph2_thumb_spoon.png", kSpoonPlace, 11);

    cuff_ = addSprite("ph2_Move_blood-presure.png", park, 15);
    gauge_ = addSprite("ph2_Move_meter.png", kGaugeOut, 15);
    // The label exists only when the gauge does, which is why newReading checks for it. As a child
    // of the gauge it slides in and out with it.
    if (gauge_ && (gaugeLabel_ = engine::Label::create("1", "Arial", 60))) {
        gaugeLabel_->setColor({0, 0, 0});
        const engine::Size size = gauge_->getContentSize();
        gaugeLabel_->setPosition(size.width / 2.7f, size.height / 2.7f);
        gauge_->addChild(gaugeLabel_);
    }
    armTarget_ = addSprite("Move_stethoscop_Touch.png", park, 13);
    // Never seen: this half-size sprite only marks the area the cuff has to reach, and pickCuff
    // moves it onto the arm.
    if (armTarget_) {
        armTarget_->setScale(0.5f * sx(), 0.5f * sy());
        armTarget_->setVisible(false);
    }

    dripTube_ = addSprite("ph2_Move_papip.png", park, 15);
    dripBottle_ = addSprite("ph2_Move_glucos_bottle.png", park, 15);
    dripAnim_ = addSprite("ph2_Move_btl_Anim1.png", park, 14);

    syrupBottle_ = addSprite("ph2_Move_bottle.png", park, 15);
    liquid_ = addSprite("ph2_Move_Liquid1.png", park, 15);
    // Built once and kept in a member, since every pour runs a new Animate on the same frames.
    liquidFrames_ = engine::Animation::create(1.0f);
    for (const char* frame :
         {"ph2_Move_Liquid1.png", "ph2_Move_Liquid2.png", "ph2_Move_Liquid3.png"})
        liquidFrames_->addSpriteFrameWithFileName(frame);
}

// --- Pieces ---------------------------------------------------------------------------

void Phase2::showLips(int frame) {
    if (OVKImage* lips = rig().part(RigPart::Lips))
        lips->imageChange(rig().imageFile("char%d_lips_%d.png", frame));
}

// The remainder of 11 is 0 to 10, so readings run from 90 to 100; a remainder of 7 gives 97. Three
// digits and the terminator fit the buffer.
void Phase2::newReading() {
    if (!gaugeLabel_) return;
    char text[8];
    std::snprintf(text, sizeof text, "%u", unsigned(engine::arc4random() % 11 + 90));
    gaugeLabel_->setString(text);
}

// --- Tools ------------------------------------------------------------------------------

void Phase2::setUpTools() {
    // syrupOut_ stays true from the pour until a second after the medicine is counted, so no
    // second tool can be picked while the spoon is out, even though touches are on again for
    // dragging it.
    const auto freeToPick = [this] { return !syrupOut_; };
    // Every panel tool is picked with the controls put away and a tap.
    const auto picking = [this](void (Phase2::*pick)()) {
        // Whatever hides the controls here must be matched by showControls on every way out: the
        // cuff's release, or the callback that finishes the task.
        return [this, pick] {
            hideControls();
            OVKSound::playEffect("physical_Tap.ogg");
            (this->*pick)();
        };
    };
    Tools& t = rules_;
    t.cuff = {
        .id = kCuff,
        .thumb = cuffThumb_,
        .home = kCuffPlace,
        .held = cuff_,
        .targets = {armTarget_},
        .canPick = freeToPick,
        .onPick = picking(&Phase2::pickCuff),
        .onReach = [this] { cuffOnArm(); },
        .onRelease =
            [this] {
                showControls();
                glideBackToPanel(rules_.cuff, kGlide);
                parkHint();
            },
    };
    // A tap hangs the drip; it runs by itself.
    t.saline = {
        .thumb = salineThumb_,
        .home = kSalinePlace,
        .canPick = freeToPick,
        .onPick = picking(&Phase2::pickSaline),
    };
    // A tap on the bottle or the spoon pours; the spoon is then held without a touch down.
    t.syrup = {
        .thumb = syrupThumb_,
        .grip = spoon_,
        .home = kSyrupPlace,
        .canPick = freeToPick,
        .onPick = picking(&Phase2::pickSyrup),
    };
    // A spoon let go stays where it is, still held: the next drag anywhere moves it on.
    t.spoon = {
        .id = kSpoon,
        .home = kSpoonPlace,
        .onMove = [this] { moveSpoon(); },
        .keepsHold = true,
    };
    // The list takes pointers into rules_, a member, so the rules outlive this method.
    useTools({&t.cuff, &t.saline, &t.syrup, &t.spoon});
}

// --- Picks ------------------------------------------------------------------------------

void Phase2::pickCuff() {
    // Tested before sayOnce, so that the follow-up is scheduled only together with the first line
    // and not on later picks.
    if (!saidPressure_.done()) {
        // The follow-up line comes 2.5 s later even if the cuff is dropped at once.
        sayOnce(saidPressure_, "ph2_i think my blood pressure is not proper.ogg");
        scheduleOnce(schedule_selector(Phase2::fun_Thermometer_SecondSound), 2.5f);
    }
    expressions().char1_ConfusedExpression();
    takeFromPanel(rules_.cuff);
    const Vec2 arm = grid(kArm.x, kArm.y);
    if (armTarget_) armTarget_->setPosition(arm);
    hintBob(arm + Vec2(40 * sx(), -70 * sy()));
}

void Phase2::pickSaline() {
    sayOnce(saidSaline_, "ph2_but i need a saline.ogg");
    expressions().char1_LeftEyeCloseExpression();
    // Touches stay off until the fourth tick of fun_GlucosCounter, about 4 s later.
    fun_TouchOff();
    hideAndPark(salineThumb_);
    if (dripTube_) dripTube_->setPosition(grid(190, 530));
    if (dripBottle_) dripBottle_->setPosition(grid(87, 705));
    if (dripAnim_) {
        // The previous run left the last drip frame on the sprite, so it is set back to the first.
        dripAnim_->imageChange("ph2_Move_btl_Anim1.png");
        dripAnim_->setPosition(grid(82, 693));
    }
    schedule(schedule_selector(Phase2::fun_GlucosCounter), 1.0f);
}

void Phase2::pickSyrup() {
    OVKSound::playEffect("ph2_syrup pour.ogg");
    sayOnce(saidSyrup_, "ph2_oh medicine i don't like them.ogg");
    expressions().char1_WeiredExpression();
    syrupOut_ = true;
    fun_TouchOff();
    hideAndPark(syrupThumb_);
    if (spoon_) {
        // Ends any movement still running, which would otherwise pull the spoon away from the
        // pouring place.
        spoon_->stopAllActions();
        spoon_->setRotation(30);
        spoon_->setPosition(grid(668, 289));
    }
    showAt(syrupBottle_, grid(562, 293));
    if (liquid_) {
        // The spoon stands at x 668, and 668 - 29 = 639 puts the liquid in its bowl, the same
        // offset moveSpoon keeps while dragging.
        showAt(liquid_, grid(639, 282));
        liquid_->runAction(engine::Animate::create(liquidFrames_.get()));
    }
    scheduleOnce(schedule_selector(Phase2::fun_Sirup_BottleBack), 1.0f);
}

// --- Reaching ---------------------------------------------------------------------------

void Phase2::cuffOnArm() {
    fun_TouchOff();
    cuff_->setPosition(grid(479, 486));
    // Gives the label a number before the gauge slides in; the three ticks then change it once a
    // second.
    newReading();
    if (gauge_) {
        gauge_->stopAllActions();
        gauge_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::EaseBackOut::create(engine::MoveTo::create(
                                                  0.3f, grid(kGaugeIn.x, kGaugeIn.y)))}));
    }
    parkHint();
    schedule(schedule_selector(Phase2::fun_BloodPressureCounter), 1.0f);
}

// Moves spoon and liquid together. It is the liquid, not the spoon's centre, that has to meet the
// lips; then the sip plays, the hold ends and the rest runs on timers.
void Phase2::moveSpoon() {
    parkHint();
    if (!spoon_) return;
    spoon_->setPosition(touchPoint_);
    if (!liquid_) return;
    liquid_->setPosition(touchPoint_ + Vec2(kLiquidOffsetX * sx(), -3 * sy()));
    if (!meets(liquid_, rig().part(RigPart::Lips))) return;
    OVKSound::playEffect("ph2_Sip.ogg");
    OVKSound::playEffect("ph2_its smell yuck.ogg");
    showLips(10);
    fun_TouchOff();
    // The spoon's rule keeps its hold after a release, so the hold has to be ended here, or later
    // drags would move the spoon and could start the sip again.
    letGo();
    spoon_->setPosition(grid(422, 655));
    liquid_->setPosition(spoon_->getPosition() + Vec2(kLiquidOffsetX * sx(), -2 * sy()));
    liquid_->runAction(
        engine::Sequence::create({engine::ScaleTo::create(1, 0), engine::Place::create(parked())}));
    // Takes 1 + 0.2 + 0.1 = 1.3 s: the spoon waits at the mouth while the liquid shrinks, glides
    // home, then loses the tilt of 30 given by the pour.
    spoon_->runAction(engine::Sequence::create({engine::DelayTime::create(1),
                                                engine::MoveTo::create(0.2f, homeOf(rules_.spoon)),
                                                engine::RotateTo::create(0.1f, 0)}));
    // Just after the liquid's 1 s shrink, so that it is already parked when its scale is restored.
    scheduleOnce(schedule_selector(Phase2::fun_Sirup_BottleOn), 1.1f);
}

// --- Ticks and task finish --------------------------------------------------------------

void Phase2::fun_BloodPressureCounter(float) {
    newReading();
    ++gaugeTick_;
    OVKSound::playEffect("ph2_blood pressure.ogg");
    // Counting from 1, the ticks give 2, 3 and 4, so the first two leave here and the third
    // finishes the task.
    if (gaugeTick_ < kGaugeTicksDone) return;
    showControls();
    gaugeTick_ = 1;
    countTask(rules_.cuff);
    playTaskBurst(grid(468, 499));
    OVKSound::playEffect("ph2_oh its normal its a good sign.ogg");
    fun_TouchON();
    // The counter repeats every second, so without this it would go on taking readings and count
    // the task again.
    unschedule(schedule_selector(Phase2::fun_BloodPressureCounter));
    glideBackToPanel(rules_.cuff, kGlide);
    if (gauge_) {
        gauge_->stopAllActions();
        gauge_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::EaseBackIn::create(engine::MoveTo::create(
                                                  0.2f, grid(kGaugeOut.x, kGaugeOut.y)))}));
    }
}

void Phase2::fun_GlucosCounter(float) {
    if (dripAnim_) {
        char file[32];
        std::snprintf(file, sizeof file, kDripFrame, dripFrame_);
        dripAnim_->imageChange(file);
    }
    OVKSound::playEffect("ph2_saline.ogg");
    // Compares first, then adds: frames 1, 2 and 3 leave here, while frame 4 falls through to the
    // finish, with dripFrame_ at 5 until it is reset below.
    if (dripFrame_++ < kDripFrames) return;
    showControls();
    countTask(rules_.saline);
    playTaskBurst(grid(267, 430));
    dripFrame_ = 1;
    fun_TouchON();
    unschedule(schedule_selector(Phase2::fun_GlucosCounter));
    showAt(salineThumb_, homeOf(rules_.saline));
    park(dripTube_);
    park(dripBottle_);
    park(dripAnim_);
}

// Runs 1 s after the pour. It puts the spoon in the finger's hold without a touch down, and turns
// touches on last, when the bottle is back on the panel and the spoon can be dragged.
void Phase2::fun_Sirup_BottleBack(float) {
    hold(rules_.spoon);
    if (OVKImage* lips = rig().part(RigPart::Lips))
        hintBob(pointInLayer(lips) + Vec2(40 * sx(), -70 * sy()));
    hideAndPark(syrupBottle_);
    showAt(syrupThumb_, homeOf(rules_.syrup));
    fun_TouchON();
}

void Phase2::fun_Sirup_BottleOn(float) {
    showControls();
    OVKSound::playEffect("ph2_o hoo.ogg");
    countTask(rules_.syrup);
    if (OVKImage* lips = rig().part(RigPart::Lips)) playTaskBurst(pointInLayer(lips));
    showLips(15);
    parkHint();
    fun_TouchON();
    scheduleOnce(schedule_selector(Phase2::fun_ResetBottleAction), 1.0f);
    // The sip shrank the liquid to 0; without this the next pour would show none.
    if (liquid_) liquid_->setScale(sx(), sy());
}

// Frees the panel about 2.1 s after the sip, when the spoon's 1.3 s way home is over.
void Phase2::fun_ResetBottleAction(float) {
    syrupOut_ = false;
}

// Comes 2.5 s after the first cuff pick, whatever the player is doing by then.
void Phase2::fun_Thermometer_SecondSound(float) {
    OVKSound::playEffect("ph2_can you check plz.ogg");
}
