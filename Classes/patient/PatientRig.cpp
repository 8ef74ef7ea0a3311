/*
 * Builds a layered sprite puppet inside a host node, scales it from a 768 x 1024 design grid to
 * the window and animates it. `fun_SetCharacter` must run first, as it creates the layers, sprites
 * and blink lists; `fun_Character_Pos` then places the parts and records the homes that the follow
 * methods offset from and glide back to. Breathing moves whole layers and blinking runs on the
 * lids, so the two can overlap. Breathing and leaning share the head layer, where the one started
 * last stops the other.
 */
#include "patient/PatientRig.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "kit/OVKImage.h"

namespace {

enum class LayerId { Back, Body, Head };
// Uniform uses the mean of both axes so that eyeballs keep their proportions: in a 768 x 1536
// window sx is 1 and sy 1.5, and an eyeball is scaled by 1.25 both ways.
enum class Scale { Stretched, Uniform, NarrowHair };

// `z` orders a part only within its own layer; between layers the z given to the host decides, so
// no value here can lift a Back part above the head.
struct PartLayout {
    const char* pattern;  // after the prefix; %d is the patient
    bool prefixed;        // the cloth has no prefix
    LayerId layer;
    int z;
    engine::Vec2 anchor;
    Scale scale;
};

// In RigPart order, which is also the order of building.
constexpr PartLayout kParts[kRigPartCount] = {
    {"char%d_body.png", true, LayerId::Body, 4, {0.5f, 0.5f}, Scale::Stretched},
    {"char1_face.png", true, LayerId::Head, 2, {0.5f, 0.0f}, Scale::Stretched},  // one for all
    {"char%d_ear_L.png", true, LayerId::Back, 1, {1.0f, 0.5f}, Scale::Stretched},
    {"char%d_ear_R.png", true, LayerId::Back, 1, {0.0f, 0.5f}, Scale::Stretched},
    {"char%d_lips_15.png", true, LayerId::Head, 3, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_nose.png", true, LayerId::Head, 3, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_eye_ani_L_5.png", true, LayerId::Head, 5, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_white_part_L.png", true, LayerId::Head, 4, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_eyeball_L.png", true, LayerId::Head, 4, {0.5f, 0.5f}, Scale::Uniform},
    {"char%d_eye_ani_R_5.png", true, LayerId::Head, 5, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_white_part_R.png", true, LayerId::Head, 4, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_eyeball_R.png", true, LayerId::Head, 4, {0.5f, 0.5f}, Scale::Uniform},
    {"char%d_eyebrow_L_5.png", true, LayerId::Head, 5, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_eyebrow_R_5.png", true, LayerId::Head, 5, {0.5f, 0.5f}, Scale::Stretched},
    {"char%d_hair.png", true, LayerId::Head, 7, {0.5f, 0.5f}, Scale::NarrowHair},
    {"char%d_hair_2.png", true, LayerId::Back, 0, {0.5f, 0.5f}, Scale::Stretched},
    {"char_cloth.png", false, LayerId::Head, 10, {0.5f, 0.5f}, Scale::Stretched},
};

// Lid frames of one blink: open, closing, shut, opening, open.
constexpr int kBlinkFrames[] = {5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5};
constexpr float kBlinkPause = 3.0f;

constexpr float kBreathPause = 1.5f, kBreathRise = 0.8f, kBreathSink = 1.5f, kBreathHeight = 6;

constexpr float kEyeReturn = 0.2f, kHeadReturn = 1.0f, kPartsReturn = 1.5f;
constexpr float kHeadLean = 0.01f, kFaceLean = 0.001f, kBackHairLean = 0.01f;

// The actions stop before the position is set, since a MoveTo still running would overwrite it on
// its next step.
void stopAndPlace(engine::Node* node, engine::Vec2 position) {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(position);
}

void glideHome(engine::Node* node, float duration, engine::Vec2 home) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(engine::MoveTo::create(duration, home));
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// `engine::Animation`, which the RefPtr members need complete. Sprites and layers are plain
// pointers, kept alive by their parents.
PatientRig::PatientRig() = default;
PatientRig::~PatientRig() = default;

// The prefix goes in through "%s", then the pattern is formatted behind it. Both numbers are
// always passed and printf ignores surplus arguments, so patterns with no, one or two %d all work,
// provided the patient comes first. With "ph1_", patient 2 and frame 7, "char%d_eye_ani_L_%d.png"
// gives "ph1_char2_eye_ani_L_7.png".
std::string PatientRig::imageFile(const char* pattern, int frame) const {
    char name[96];
    std::snprintf(name, sizeof name, "%s", traits_->imagePrefix);
    const size_t prefix = std::char_traits<char>::length(name);
    std::snprintf(name + prefix, sizeof name - prefix, pattern, patient_, frame);
    return name;
}

void PatientRig::fun_SetCharacter(engine::Node* host, const RigTraits& traits, int patient) {
    host_ = host;
    // Only the address is kept, so the traits must outlive the rig.
    traits_ = &traits;
    patient_ = patient;
    window_ = engine::Director::instance().visibleSize();
    sx_ = window_.width / 768.0f;
    sy_ = window_.height / 1024.0f;

    auto addLayer = [&](int z) {
        engine::Layer* layer = engine::Layer::create();
        layer->setContentSize(window_);
        layer->setPosition(0, 0);
        host->addChild(layer, z);
        return layer;
    };
    bodyLayer_ = addLayer(5);
    backLayer_ = addLayer(4);
    headLayer_ = addLayer(6);

    for (int i = 0; i < kRigPartCount; ++i) {
        const PartLayout& layout = kParts[i];
        if (RigPart(i) == RigPart::Cloth && !traits.hasCloth) continue;
        const std::string file = layout.prefixed ? imageFile(layout.pattern) : layout.pattern;
        OVKImage* sprite = OVKImage::imageAdd(file);
        // The slot in `parts_` stays null, which the other methods test before they touch a part.
        if (!sprite) continue;
        switch (layout.scale) {
            case Scale::Stretched:
                sprite->setScale(sx_, sy_);
                break;
            case Scale::Uniform:
                sprite->setScale(u());
                break;
            case Scale::NarrowHair:
                sprite->setScale(0.95f * sx_, sy_);
                break;
        }
        sprite->setAnchorPoint(layout.anchor);
        engine::Layer* layer = layout.layer == LayerId::Back   ? backLayer_
                               : layout.layer == LayerId::Body ? bodyLayer_
                                                               : headLayer_;
        layer->addChild(sprite, layout.z);
        parts_[size_t(i)] = sprite;
    }

    // The lists are kept as members because `char1_fun_eyeResume` plays them again.
    blinkL_ = engine::Animation::create(traits.blinkFrameDelay);
    blinkR_ = engine::Animation::create(traits.blinkFrameDelay);
    for (int frame : kBlinkFrames) {
        blinkL_->addSpriteFrameWithFileName(imageFile("char%d_eye_ani_L_%d.png", frame));
        blinkR_->addSpriteFrameWithFileName(imageFile("char%d_eye_ani_R_%d.png", frame));
    }
    startBlink(part(RigPart::LidL), blinkL_.get());
    startBlink(part(RigPart::LidR), blinkR_.get());
}

void PatientRig::fun_Character_Pos() {
    if (patient_ >= 1 && patient_ <= 4) {
        const size_t p = size_t(patient_ - 1);
        for (int i = 0; i < kRigPartCount; ++i) {
            const PartPlacement& place = (*traits_->placement)[size_t(i)];
            if (parts_[size_t(i)] && place.placed[p])
                parts_[size_t(i)]->setPosition(sx_ * place.at[p].x, sy_ * place.at[p].y);
        }
    }
    // Homes are read back after placing, so they are in scaled points: the body at (381, 455) has
    // its home at (762, 910) in a 1536 x 2048 window. A missing part gets (0, 0).
    for (int i = 0; i < kRigPartCount; ++i)
        homes_[size_t(i)] = parts_[size_t(i)] ? parts_[size_t(i)]->getPosition() : engine::Vec2();
}

// Does not stop a loop already running, so callers must pass a lid without actions. One round
// lasts eleven frames plus the pause: 4.1 s at 0.1 s per frame.
void PatientRig::startBlink(OVKImage* lid, engine::Animation* frames) const {
    if (!lid || !frames) return;
    lid->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Animate::create(frames), engine::DelayTime::create(kBlinkPause)})));
}

void PatientRig::char1_fun_eyeResume() {
    for (OVKImage* lid : {part(RigPart::LidL), part(RigPart::LidR)})
        if (lid) lid->stopAllActions();
    startBlink(part(RigPart::LidL), blinkL_.get());
    startBlink(part(RigPart::LidR), blinkR_.get());
}

// All three layers restart in the same call, which keeps them in step; restarting one alone would
// shift the head against the body.
void PatientRig::fun_char1_breath() {
    for (engine::Layer* layer : {headLayer_, backLayer_, bodyLayer_}) {
        if (!layer) continue;
        layer->stopAllActions();
        layer->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::DelayTime::create(kBreathPause),
                                      engine::MoveTo::create(kBreathRise, {0, kBreathHeight * sy_}),
                                      engine::MoveTo::create(kBreathSink, {0, 0})})));
    }
}

void PatientRig::scheduleBreath(float delay) {
    if (!host_) return;
    host_->scheduleOnce([this](float) { fun_char1_breath(); }, kBreathKey, delay);
}

void PatientRig::fun_char1_breath_Stop() {
    // The timer goes first, otherwise a breath still pending would start the layers moving again
    // after this stop.
    if (host_) host_->unschedule(kBreathKey);
    for (engine::Layer* layer : {bodyLayer_, backLayer_, headLayer_}) {
        if (!layer) continue;
        stopAndPlace(layer, {0, 0});
        // A glance tilts the layers and tilts them back at its end; stopped half-way they
        // would stay tilted for good, so they are put upright here too.
        layer->setRotation(0);
    }
}

void PatientRig::fun_char1_ResetState() {
    busy_ = 0;
    fun_char1_breath();
}

// In a 768 x 1024 window the centre is (384, 562), so a touch at (484, 662) gives (100, 100).
engine::Vec2 PatientRig::followDelta(engine::Vec2 touch, engine::Size window) {
    const engine::Vec2 centre(window.width * 0.5f,
                              window.height * 0.5f + 50 * window.height / 1024);
    return touch - centre;
}

float PatientRig::eyeFollowFactor(const RigTraits& traits, int patient) {
    return traits.eyeFollow[patient >= 3 ? 1 : 0];
}

void PatientRig::fun_EyeRotateStart(engine::Vec2 touch) {
    // Only the value 1 blocks the follow; any other number passed to `setBusy` lets it through.
    if (busy_ == 1) return;
    const engine::Vec2 d = followDelta(touch, window_) * eyeFollowFactor(*traits_, patient_);
    // Offsets start from the home, not the current position, so repeated touch moves do not add
    // up.
    for (RigPart ball : {RigPart::BallL, RigPart::BallR})
        if (OVKImage* sprite = part(ball)) sprite->setPosition(home(ball) + d);
}

void PatientRig::fun_EyeRotateStop() {
    for (RigPart ball : {RigPart::BallL, RigPart::BallR})
        glideHome(part(ball), kEyeReturn, home(ball));
}

// For an offset of (100, 100) the head layer moves by 1 point each way and the face by 0.1 more,
// because it sits on that layer. Back hair moves by -1 and ears, at a lean of 0.005, by -0.5; they
// sit on the back layer, which stays put.
void PatientRig::fun_FaceRotateStart(engine::Vec2 touch) {
    if (busy_ == 1) return;
    const engine::Vec2 d = followDelta(touch, window_);
    stopAndPlace(headLayer_, d * kHeadLean);  // the head layer's home is (0, 0)
    stopAndPlace(part(RigPart::Face), home(RigPart::Face) + d * kFaceLean);
    stopAndPlace(part(RigPart::Hair2), home(RigPart::Hair2) - d * kBackHairLean);
    stopAndPlace(part(RigPart::EarL), home(RigPart::EarL) - d * traits_->earLean);
    stopAndPlace(part(RigPart::EarR), home(RigPart::EarR) - d * traits_->earLean);
}

// Stopping the head layer's actions also ends its breathing loop, which resumes only when
// `fun_char1_breath` runs again.
void PatientRig::fun_FaceRotateStop() {
    glideHome(headLayer_, kHeadReturn, {0, 0});
    for (RigPart p : {RigPart::Hair2, RigPart::Face, RigPart::EarL, RigPart::EarR})
        glideHome(part(p), kPartsReturn, home(p));
}
