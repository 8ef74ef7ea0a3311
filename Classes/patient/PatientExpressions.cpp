/*
 * Plays the patient's faces by moving, scaling and re-picturing the parts of a PatientRig. init
 * stores the rig and the traits and loads the lid, lip and brow pictures, so it must run first; a
 * face requested before it returns at once. glance, cough and react mark the rig busy, give the
 * parts a new pose and schedule char1_NormalExpression on the rig's host. That step brings the
 * parts home and schedules the rig's own reset and eye resume. Part positions are computed from
 * home, so a face that interrupts another does not pile up offsets.
 */
#include "patient/PatientExpressions.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Layer.h"
#include "engine/core/Random.h"
#include "kit/OVKImage.h"
#include "kit/OVKSound.h"
#include "patient/PatientRig.h"

using engine::Vec2;
using P = RigPart;

namespace {

// Picture numbers shown in order. count tells how many of the five slots are used; the others are
// zero and must not be read.
struct FrameList {
    int frames[5];
    int count;
};

// In the order of PatientExpressions::Lids and ::Lips.
constexpr FrameList kLidLists[] = {
    {{1}, 1},              // glance
    {{13, 14, 15}, 3},     // squeeze
    {{5, 4, 3, 2, 1}, 5},  // shut
    {{15}, 1},             // squint
    {{16}, 1},             // roll
    {{2, 3, 4, 5}, 4},     // open
};
// Rows are found by enumerator value, so a new Lids or Lips entry needs its row at the same
// position; init loops up to Count and would read past the table otherwise. The sneeze is the
// cough pair reversed.
constexpr FrameList kLipsLists[] = {
    {{15}, 1},          // glance
    {{8, 9}, 2},        // cough
    {{9, 8}, 2},        // sneeze
    {{12}, 1},          // shut
    {{11, 12, 13}, 3},  // weird
    {{11}, 1},          // confused
    {{15, 16, 17}, 3},  // smile
    {{14}, 1},          // rest after a face
};

// Seconds per lid picture: the five pictures of Shut take 0.05 s, the three of Squeeze 0.03 s.
constexpr float kReactionLidDelay = 0.01f;

engine::ActionInterval* bounce(engine::ActionInterval* a) {
    return engine::EaseBounce::create(a);
}
// Overshoots at both ends of the move before settling on the target, so the ears swing instead of
// sliding.
engine::ActionInterval* backInOut(engine::ActionInterval* a) {
    return engine::EaseBackInOut::create(a);
}

// Stops what the part does and gives it the new action (a later request replaces an earlier one).
void restart(engine::Node* node, engine::Action* action) {
    // A part the rig lacks is skipped here, but callers have already built the action by then, so
    // home() is asked for absent parts too.
    if (!node) return;
    node->stopAllActions();
    node->runAction(action);
}

void place(engine::Node* node, Vec2 position) {
    if (node) node->setPosition(position);
}

}  // namespace

// The values one reaction gives the shared reaction template.
struct PatientExpressions::Reaction {
    // Multiplies the y scale only: 1.05 makes the face 5% taller, 0.995 half a percent shorter.
    float faceFactor;  // y stretch of the face
    struct {
        // Where the mouth starts, not where it ends: the closing hop always lands at home.
        float scale, dy;  // dy in units
        Lips frames;
        float delay;  // seconds per frame
        float hop;    // points
        unsigned hops;
    } lips;
    struct {
        // Each value is multiplied by the rig's y scale and added to the part's home. ball is
        // ignored when rollEyes is set.
        float hair, hair2, ear, nose, white, ball;  // units; the lids move with the whites
    } dy;
    Lids lidL, lidR;
    bool rollEyes;  // the eyeballs roll instead of moving by dy.ball
    // The brows hop on their way to these offsets and stay there until the next face moves them.
    struct {
        float time;
        Vec2 left, right;  // W-units
        float hop;         // points
        unsigned hops;
    } brows;
};

namespace {

using R = PatientExpressions::Reaction;
using Lids = PatientExpressions::Lids;
using Lips = PatientExpressions::Lips;

// face; lips {scale, dy, frames, delay, hop, hops}; dy {hair, hair2, ear, nose, white, ball};
// lids left, right; roll; brows {time, left, right, hop, hops}
constexpr R kLeftEyeClose{
    0.995f, {1, 0, Lips::Shut, 0.1f, 5, 2},  {-2, -2, -10, -10, 0, -7}, Lids::Shut, Lids::Squeeze,
    false,  {0.3f, {5, -5}, {-5, -5}, 10, 1}};
// The mouth shows three pictures in 0.3 s, then hops twice in another 0.3 s. Both brows end 5
// units lower.
constexpr R kWeird{
    0.995f, {1, 0, Lips::Weird, 0.1f, 5, 2}, {-10, -10, -7, -4, 0, -7}, Lids::Squint, Lids::Squint,
    false,  {0.3f, {0, -5}, {0, -5}, 5, 2}};
// With the roll flag set, the zero for the eyeballs is not used; their path comes from kRollL and
// kRollR.
constexpr R kConfused{
    0.995f, {1, 0, Lips::Confused, 0.1f, 5, 2}, {-5, -5, 0, 0, 0, 0}, Lids::Roll, Lids::Roll,
    true,   {0.3f, {0, 0}, {0, 0}, 10, 1}};
// The one reaction that stretches the face upward. Whites, lids and eyeballs share the offset 5,
// so the eyes rise as one piece.
constexpr R kHappy{
    1.05f, {0.9f, 5, Lips::Smile, 0.05f, 2, 1}, {5, 10, 5, 3, 5, 5}, Lids::Shut, Lids::Shut,
    false, {0.05f, {0, 15}, {0, 15}, 5, 1}};

// The confused eyes roll through these offsets (W-units from home), 0.2 s each, then home.
constexpr Vec2 kRollL[] = {{-10, -5}, {-10, -3}, {-8, -8}, {10, -5}, {-12, -1}};
// Must have as many entries as kRollL: react chooses between the two arrays in one range-for,
// which compiles only when their types match.
constexpr Vec2 kRollR[] = {{-10, -5}, {-8, -3}, {-8, -7}, {10, -4}, {-12, -1}};
// Five offsets plus the way home make six moves, 1.2 s in all. The normal face stops the eyeballs,
// so a kReactionLength below that would cut the roll short.
constexpr float kRollStep = 0.2f;

}  // namespace

PatientExpressions::PatientExpressions() = default;
PatientExpressions::~PatientExpressions() = default;

// Keeps a pointer to the rig, which must outlive this object's use of it. The traits are copied.
void PatientExpressions::init(PatientRig& rig, const ExpressionTraits& traits) {
    rig_ = &rig;
    traits_ = traits;
    auto build = [&](const FrameList& list, const char* pattern) {
        // The delay of 0 is never played: each use sets its own delay just before it makes an
        // Animate.
        engine::Animation* animation = engine::Animation::create(0);
        for (int i = 0; i < list.count; ++i)
            animation->addSpriteFrameWithFileName(rig.imageFile(pattern, list.frames[i]));
        return engine::RefPtr<engine::Animation>(animation);
    };
    // Both sides use the same picture numbers and differ only in the file pattern, so left and
    // right lids open and shut in step.
    for (size_t i = 0; i < size_t(Lids::Count); ++i) {
        lidsL_[i] = build(kLidLists[i], "char%d_eye_ani_L_%d.png");
        lidsR_[i] = build(kLidLists[i], "char%d_eye_ani_R_%d.png");
    }
    for (size_t i = 0; i < size_t(Lips::Count); ++i)
        lips_[i] = build(kLipsLists[i], "char%d_lips_%d.png");
    // The brow lists hold one picture and are not animated; browsJump takes their first frame as
    // the resting brow.
    browL_ = build({{5}, 1}, "char%d_eyebrow_L_%d.png");
    browR_ = build({{5}, 1}, "char%d_eyebrow_R_%d.png");
}

// The animation stays owned by this object. which must be a real entry, not Count, as the index is
// not checked.
engine::Animation* PatientExpressions::lids(Lids which, bool left) const {
    return (left ? lidsL_ : lidsR_)[size_t(which)].get();
}
engine::Animation* PatientExpressions::lips(Lips which) const {
    return lips_[size_t(which)].get();
}

// Adds the animation to whatever the sprite is running, so callers stop the sprite first;
// otherwise an older animation would go on changing the picture.
void PatientExpressions::play(OVKImage* sprite, engine::Animation* frames, float delay) const {
    if (!sprite || !frames) return;
    // Each Animate takes the delay when it is made, so one list serves several speeds.
    frames->setDelayPerUnit(delay);
    sprite->runAction(engine::Animate::create(frames));
}

// The callback captures this, so the object must outlive the timer on the host. Without a host
// nothing is scheduled, and the face stays until another is requested. Callers have already
// checked rig_.
void PatientExpressions::scheduleNormal(float delay) {
    if (!rig_->host()) return;
    rig_->host()->scheduleOnce([this](float) { char1_NormalExpression(); }, kNormalKey, delay);
}

// The part loops every face shares; offsets are screen points from home.

void PatientExpressions::placeLids(Vec2 offset, Lids left, Lids right, float delay) const {
    // Stopping comes before placing, since a move still running would overwrite the new position
    // on its next step.
    for (RigPart lid : {P::LidL, P::LidR})
        if (OVKImage* sprite = rig_->part(lid)) {
            sprite->stopAllActions();
            sprite->setPosition(rig_->home(lid) + offset);
            play(sprite, lids(lid == P::LidL ? left : right, lid == P::LidL), delay);
        }
}

// The offsets are already in screen points. The scale eases back in 0.1 s while the position jumps
// at once, which keeps the whites level with the lids that placeLids also sets at once.
void PatientExpressions::whitesTo(float dyLeft, float dyRight) const {
    for (RigPart white : {P::WhiteL, P::WhiteR}) {
        restart(rig_->part(white), engine::ScaleTo::create(0.1f, rig_->sx(), rig_->sy()));
        const float dy = white == P::WhiteL ? dyLeft : dyRight;
        place(rig_->part(white), rig_->home(white) + Vec2(0, dy));
    }
}

void PatientExpressions::earsTo(float duration, Vec2 offset) const {
    for (RigPart ear : {P::EarL, P::EarR})
        restart(rig_->part(ear),
                backInOut(engine::MoveTo::create(duration, rig_->home(ear) + offset)));
}

// The resting picture is put back first, because stopping the brow's actions does not undo a
// picture they had set. The target is measured from home, not from where the brow is now.
void PatientExpressions::browsJump(Vec2 left, Vec2 right, float duration, float height,
                                   unsigned hops) const {
    for (RigPart brow : {P::BrowL, P::BrowR}) {
        OVKImage* sprite = rig_->part(brow);
        engine::Animation* rest = (brow == P::BrowL ? browL_ : browR_).get();
        if (!sprite) continue;
        sprite->stopAllActions();
        if (rest && !rest->getFrames().empty())
            sprite->setDisplayFrame(rest->getFrames()[0].frame.get());
        const Vec2 target = rig_->home(brow) + (brow == P::BrowL ? left : right);
        sprite->runAction(engine::JumpTo::create(duration, target, height, hops));
    }
}

// The mask keeps the low two bits, 0 to 3, so each of the four faces has an equal chance; default
// is the case 3.
void PatientExpressions::RandomExpression() {
    switch (engine::arc4random() & 3) {
        case 0:
            LeftEyeExpression_new();
            break;
        case 1:
            RightEyeExpression_new();
            break;
        case 2:
            Cough_Expression_new();
            break;
        default:
            CoughOnceExpression_new();
            break;
    }
}

void PatientExpressions::LeftEyeExpression_new() {
    glance(true);
}
void PatientExpressions::RightEyeExpression_new() {
    glance(false);
}

// One routine for both directions; left selects the sound, the sign of the turn and small
// differences in offsets and timing. The mouth, whites and lids are set at once, while the
// eyeballs and ears glide.
void PatientExpressions::glance(bool left) {
    if (!rig_) return;
    PatientRig& rig = *rig_;
    const float sx = rig.sx(), sy = rig.sy(), u = rig.u();
    // Both axes use the y scale here, unlike wunits in react, which scales x by sx.
    auto units = [sy](float dx, float dy) { return Vec2(dx * sy, dy * sy); };
    auto home = [&rig](RigPart p) { return rig.home(p); };

    rig.fun_char1_breath_Stop();
    OVKSound::playEffect(left ? "looking left side.ogg" : "right side look.ogg");
    rig.setBusy(1);

    // The layers turn 5 degrees in 0.4 s, hold for 1.1 s and turn back in 0.1 s. The turns are
    // relative and cancel out, so a full run of 1.6 s ends at the starting angle.
    const float turn = left ? 5 : -5;
    for (engine::Layer* layer : {rig.backLayer(), rig.headLayer()})
        restart(layer, engine::Sequence::create({engine::RotateBy::create(0.4f, turn),
                                                 engine::DelayTime::create(1.1f),
                                                 engine::RotateBy::create(0.1f, -turn)}));
    if (left) restart(rig.part(P::Hair2), bounce(engine::MoveTo::create(0.2f, home(P::Hair2))));
    earsTo(left ? 0.25f : 0.2f, units(0, 2));
    restart(rig.part(P::Nose),
            engine::MoveTo::create(left ? 0.2f : 0.1f, home(P::Nose) + units(0, -2)));
    whitesTo(-2 * sy, (left ? -2 : -1) * sy);
    placeLids({0, 0}, Lids::Glance, Lids::Glance, 0.05f);
    if (OVKImage* mouth = rig.part(P::Lips)) {
        mouth->stopAllActions();
        mouth->setScale(sx, sy);
        mouth->setPosition(home(P::Lips) + units(0, left ? -4 : -3));
        play(mouth, lips(Lips::Glance), 0.1f);
    }
    for (RigPart ball : {P::BallL, P::BallR}) {
        // Both eyeballs shift 10 units towards the glance. To the right they also shrink to 0.9,
        // and the left one sits one unit higher than the other.
        const Vec2 shift = left ? units(-10, 3) : units(10, ball == P::BallL ? 4 : 3);
        if (OVKImage* sprite = rig.part(ball)) {
            sprite->stopAllActions();
            sprite->setScale(left ? u : 0.9f * u);
            sprite->runAction(engine::MoveTo::create(0.1f, home(ball) + shift));
        }
    }
    // An empty trait leaves the face alone, as in phase 1. With 1.03 the y scale goes to 1.03 * sy
    // while x stays at sx.
    OVKImage* face = rig.part(P::Face);
    if (left && traits_.leftGlanceFaceStretch && face) {
        face->setAnchorPoint({0.5f, 0});
        restart(face, engine::ScaleTo::create(0.2f, sx, *traits_.leftGlanceFaceStretch * sy));
        restart(rig.part(P::Hair), bounce(engine::MoveTo::create(0.2f, home(P::Hair))));
    }
    if (!left && traits_.rightGlanceFaceStretch && face)
        restart(face, engine::ScaleTo::create(0.25f, sx, *traits_.rightGlanceFaceStretch * sy));
    scheduleNormal(kIdleLength);
}

void PatientExpressions::Cough_Expression_new() {
    cough(false);
}
void PatientExpressions::CoughOnceExpression_new() {
    cough(true);
}

// Shared by the triple cough and the single sneeze. Apart from the hop heights, offsets here are
// plain points, not multiplied by the rig's scale.
void PatientExpressions::cough(bool sneeze) {
    if (!rig_) return;
    PatientRig& rig = *rig_;
    const float sy = rig.sy(), u = rig.u();
    auto home = [&rig](RigPart p) { return rig.home(p); };
    // A half-second jump with no displacement, so the node ends where it began. A negative height
    // makes it dip instead of rise.
    auto hop = [sy](float height) { return engine::JumpBy::create(0.5f, {0, 0}, height * sy, 1); };

    rig.fun_char1_breath_Stop();
    rig.setBusy(1);
    engine::Layer* back = rig.backLayer();
    engine::Layer* head = rig.headLayer();
    OVKImage* body = rig.part(P::Body);
    // The hops start from wherever the node stands, so a hop cut off midway would leave the layer
    // displaced for good without this return to the origin. The body goes home for the same
    // reason.
    for (engine::Node* node : {static_cast<engine::Node*>(back), static_cast<engine::Node*>(head)})
        if (node) {
            node->stopAllActions();
            node->setPosition(0, 0);
        }
    if (body) {
        body->stopAllActions();
        body->setPosition(home(P::Body));
    }
    OVKSound::playEffect(sneeze ? "sneeze.ogg" : "3 cough.ogg");

    // Three dips of 0.5 s make 1.5 s, matching the mouth: two pictures of 0.25 s, three times. The
    // sneeze lasts 1 s: two hops of 0.5 s against two pictures of 0.5 s.
    if (!sneeze) {
        if (back) back->runAction(engine::Repeat::create(hop(-20), 3));
        if (head) head->runAction(engine::Repeat::create(hop(-20), 3));
        if (body) body->runAction(engine::Repeat::create(hop(-5), 3));
    } else {
        if (back) back->runAction(engine::Sequence::create({hop(10), hop(-10)}));
        if (head) head->runAction(engine::Sequence::create({hop(20), hop(-20)}));
        if (body) {
            engine::JumpBy* up = hop(15);
            body->runAction(engine::Sequence::create({up, up->reverse()}));
        }
    }
    earsTo(0.25f, {0, -2});
    if (OVKImage* mouth = rig.part(P::Lips)) {
        mouth->stopAllActions();
        mouth->setScale(0.8f * u);
        mouth->setPosition(home(P::Lips) + Vec2(0, -4));
        if (sneeze) {
            play(mouth, lips(Lips::Sneeze), 0.5f);
        } else if (engine::Animation* frames = lips(Lips::Cough)) {
            // Set here because play cannot wrap the animation in a Repeat; it must come before the
            // Animate is made.
            frames->setDelayPerUnit(0.25f);
            mouth->runAction(engine::Repeat::create(engine::Animate::create(frames), 3));
        }
    }
    OVKImage* nose = rig.part(P::Nose);
    if (nose) {
        nose->stopAllActions();
        nose->setPosition(home(P::Nose));
    }
    for (RigPart white : {P::WhiteL, P::WhiteR})
        if (OVKImage* sprite = rig.part(white)) {
            sprite->stopAllActions();
            sprite->setScale(u);
        }
    placeLids({0, -2}, Lids::Squeeze, Lids::Squeeze, 0.05f);
    if (!sneeze)
        for (RigPart brow : {P::BrowL, P::BrowR})
            if (OVKImage* sprite = rig.part(brow)) sprite->setScale(u);
    for (RigPart ball : {P::BallL, P::BallR})
        if (OVKImage* sprite = rig.part(ball)) {
            if (sneeze) sprite->setScale(u);
            restart(sprite, engine::MoveTo::create(0.2f, home(ball)));
        }
    place(nose, home(P::Nose) + Vec2(0, -4));
    // The trait is added to y, so its sign matters: -3 lowers the hair by 3 points, a positive
    // value would lift it.
    if (sneeze && traits_.sneezeHairDip)
        restart(rig.part(P::Hair), bounce(engine::MoveTo::create(
                                       0.2f, home(P::Hair) + Vec2(0, *traits_.sneezeHairDip))));
    scheduleNormal(kIdleLength);
}

void PatientExpressions::char1_LeftEyeCloseExpression() {
    react(kLeftEyeClose);
}
void PatientExpressions::char1_WeiredExpression() {
    react(kWeird);
}
void PatientExpressions::char1_ConfusedExpression() {
    react(kConfused);
}
void PatientExpressions::char1_HappyExpression() {
    react(kHappy);
}

// Runs one Reaction row over all parts. A new reaction needs only a row and a one-line caller, as
// long as it fits these steps and timings.
void PatientExpressions::react(const Reaction& r) {
    if (!rig_) return;
    PatientRig& rig = *rig_;
    const float sx = rig.sx(), sy = rig.sy(), u = rig.u();
    auto units = [sy](float dx, float dy) { return Vec2(dx * sy, dy * sy); };
    // Scales x and y separately, for offsets that must follow the width of the face as well: {5,
    // -5} becomes 5 * sx and -5 * sy.
    auto wunits = [sx, sy](Vec2 d) { return Vec2(d.x * sx, d.y * sy); };
    auto home = [&rig](RigPart p) { return rig.home(p); };

    rig.setBusy(1);
    OVKSound::playEffect("Happy (3).ogg");
    restart(rig.part(P::Face), engine::ScaleTo::create(0.1f, sx, sy * r.faceFactor));
    if (OVKImage* mouth = rig.part(P::Lips)) {
        mouth->stopAllActions();
        mouth->setScale(sx * r.lips.scale, sy * r.lips.scale);
        mouth->setPosition(home(P::Lips) + units(0, r.lips.dy));
        // Frames and hop form a sequence, so the mouth hops only after its last picture. For the
        // happy face that is 3 * 0.05 = 0.15 s of pictures, then 0.3 s of hop, during which the
        // mouth also sinks from 5 units above home.
        engine::Animation* frames = lips(r.lips.frames);
        if (frames) frames->setDelayPerUnit(r.lips.delay);
        mouth->runAction(engine::Sequence::create(
            {frames ? engine::Animate::create(frames) : nullptr,
             engine::JumpTo::create(0.3f, home(P::Lips), r.lips.hop, r.lips.hops)}));
    }
    restart(rig.part(P::Hair),
            bounce(engine::MoveTo::create(0.1f, home(P::Hair) + units(0, r.dy.hair))));
    restart(rig.part(P::Hair2),
            bounce(engine::MoveTo::create(0.1f, home(P::Hair2) + units(0, r.dy.hair2))));
    earsTo(0.2f, units(0, r.dy.ear));
    restart(rig.part(P::Nose), engine::MoveTo::create(0.1f, home(P::Nose) + units(0, r.dy.nose)));
    whitesTo(r.dy.white * sy, r.dy.white * sy);
    // Uses the offset of the whites on purpose: with different values the lids would slip off the
    // eyes.
    placeLids(units(0, r.dy.white), r.lidL, r.lidR, kReactionLidDelay);
    for (RigPart ball : {P::BallL, P::BallR}) {
        OVKImage* sprite = rig.part(ball);
        if (!sprite) continue;
        sprite->stopAllActions();
        sprite->setScale(u);
        if (!r.rollEyes) {
            sprite->setPosition(home(ball) + units(0, r.dy.ball));
            continue;
        }
        // Each stop is measured from home, not from the stop before, and the last move returns
        // there, so the path leaves no drift.
        std::vector<engine::FiniteTimeAction*> roll;
        for (Vec2 d : ball == P::BallL ? kRollL : kRollR)
            roll.push_back(engine::MoveTo::create(kRollStep, home(ball) + wunits(d)));
        roll.push_back(engine::MoveTo::create(kRollStep, home(ball)));
        sprite->runAction(engine::Sequence::create(roll));
    }
    browsJump(wunits(r.brows.left), wunits(r.brows.right), r.brows.time, r.brows.hop, r.brows.hops);
    scheduleNormal(kReactionLength);
}

// Back to rest, normally called by the timer that the other faces start. Without a host it returns
// before touching any part.
void PatientExpressions::char1_NormalExpression() {
    if (!rig_ || !rig_->host()) return;
    PatientRig& rig = *rig_;
    engine::Node* host = rig.host();
    const float sx = rig.sx(), sy = rig.sy(), u = rig.u();
    auto home = [&rig](RigPart p) { return rig.home(p); };

    // The eyes resume at 0.8 s and the state resets at 1 s, both after the moves below, the
    // longest of which takes 0.3 s. The callbacks refer to the rig itself, so it must still exist
    // when they run.
    host->scheduleOnce([&rig](float) { rig.fun_char1_ResetState(); }, kResetKey, 1.0f);
    host->unschedule(kEyeResumeKey);
    host->scheduleOnce([&rig](float) { rig.char1_fun_eyeResume(); }, kEyeResumeKey, 0.8f);

    if (OVKImage* mouth = rig.part(P::Lips)) {
        mouth->stopAllActions();
        mouth->setFlipX(false);
        mouth->setScale(sx, sy);
        mouth->setPosition(home(P::Lips));
        // Started separately, the picture and the hop run together, unlike the sequence in react.
        play(mouth, lips(Lips::Rest), 0.1f);
        mouth->runAction(engine::JumpTo::create(0.3f, home(P::Lips), 5, 2));
    }
    for (RigPart hair : {P::Hair, P::Hair2})
        restart(rig.part(hair), bounce(engine::MoveTo::create(0.1f, home(hair))));
    if (OVKImage* face = rig.part(P::Face)) {
        // Set at once; restart then stops any stretch still running, which would otherwise pull
        // the scale away again.
        face->setScale(sx, sy);
        restart(face, bounce(engine::MoveTo::create(0.1f, home(P::Face))));
    }
    earsTo(0.2f, {0, 0});
    restart(rig.part(P::Nose), engine::MoveTo::create(0.1f, home(P::Nose)));
    whitesTo(0, 0);
    // Four pictures at 0.01 s each open the eyes in 0.04 s.
    placeLids({0, 0}, Lids::Open, Lids::Open, 0.01f);
    for (RigPart ball : {P::BallL, P::BallR})
        if (OVKImage* sprite = rig.part(ball)) {
            sprite->stopAllActions();
            sprite->setScale(u);
            sprite->setPosition(home(ball));
        }
    browsJump({0, 0}, {0, 0}, 0.1f, 10, 1);
}
