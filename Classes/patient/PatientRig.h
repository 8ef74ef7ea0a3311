#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "patient/RigTraits.h"

namespace engine {
class Animation;
class Layer;
class Node;
}  // namespace engine
class OVKImage;

/// The animated patient: about twenty part sprites on three full-window layers (back, body,
/// head) that breathe together, two lids that blink, eyeballs that follow the finger and a
/// head that leans towards it. Owned by its scene layer (the host); the sprites and layers
/// are children of the host, and the rig's timers run on the host, so both end with it.
/// Every part may be missing (its file could not be loaded); every operation copes.
/// @warning Engine thread only. Not copyable: the host's timers call back into this object.
class PatientRig {
public:
    PatientRig();
    ~PatientRig();
    PatientRig(const PatientRig&) = delete;
    PatientRig& operator=(const PatientRig&) = delete;

    /// Adds the three layers to the host (body z 5, back z 4, head z 6) and every part of
    /// the traits' image set for the patient (1..4) to its layer, builds the two blink lists
    /// and starts blinking. Call once.
    void fun_SetCharacter(engine::Node* host, const RigTraits& traits, int patient);
    /// Places every part for the patient and records the home positions; a patient outside
    /// 1..4 places nothing and records the parts where they are.
    void fun_Character_Pos();

    /// (Re)starts breathing on the head, back and body layers: rise 6 units and sink back
    /// every 3.8 s. Never stacks: each layer's actions are stopped first.
    void fun_char1_breath();
    /// `fun_char1_breath` once after `delay` seconds (a pending one keeps its time).
    void scheduleBreath(float delay);
    /// Cancels a pending breath, stops the three layers and puts them at (0, 0).
    void fun_char1_breath_Stop();
    /// Clears the busy flag and starts breathing.
    void fun_char1_ResetState();
    /// Restarts the blink loop on both lids.
    void char1_fun_eyeResume();

    /// Eyeballs jump towards the touch point (scene coordinates); nothing while busy.
    void fun_EyeRotateStart(engine::Vec2 touch);
    /// Eyeballs glide home in 0.2 s.
    void fun_EyeRotateStop();
    /// Head layer and face lean towards the touch point, ears and back hair the other way;
    /// nothing while busy.
    void fun_FaceRotateStart(engine::Vec2 touch);
    /// Head layer home in 1.0 s; back hair, face and ears home in 1.5 s.
    void fun_FaceRotateStop();

    /// 1 while an expression owns the face; the follows do nothing then.
    int busy() const { return busy_; }
    void setBusy(int busy) { busy_ = busy; }

    /// The part's sprite (a child of its layer), or null when its file is missing or the
    /// scene has no such part.
    OVKImage* part(RigPart p) const { return parts_[size_t(p)]; }
    /// Where the part was placed, in its layer's space (screen points).
    engine::Vec2 home(RigPart p) const { return homes_[size_t(p)]; }
    engine::Layer* backLayer() const { return backLayer_; }
    engine::Layer* bodyLayer() const { return bodyLayer_; }
    engine::Layer* headLayer() const { return headLayer_; }
    engine::Node* host() const { return host_; }
    const RigTraits& traits() const { return *traits_; }
    int patient() const { return patient_; }

    /// The stretched grid scale and the mean of both axes.
    float sx() const { return sx_; }
    float sy() const { return sy_; }
    float u() const { return (sx_ + sy_) / 2; }

    /// A part image of this scene and patient: the traits' prefix followed by `pattern`
    /// formatted with the patient number and `frame` ("char%d_lips_%d.png", 15).
    std::string imageFile(const char* pattern, int frame = 0) const;

    /// The finger's offset from the point the follows measure from: the window's centre
    /// raised by 50 units.
    static engine::Vec2 followDelta(engine::Vec2 touch, engine::Size window);
    /// How far the eyeballs follow that offset, for the scene and the patient.
    static float eyeFollowFactor(const RigTraits& traits, int patient);

    /// Timer keys on the host, named as the operations they call.
    static constexpr const char* kBreathKey = "fun_char1_breath";

private:
    void startBlink(OVKImage* lid, engine::Animation* frames) const;

    engine::Node* host_ = nullptr;
    const RigTraits* traits_ = &kPhase1Rig;
    int patient_ = 1;
    float sx_ = 1, sy_ = 1;
    engine::Size window_;
    engine::Layer* backLayer_ = nullptr;
    engine::Layer* bodyLayer_ = nullptr;
    engine::Layer* headLayer_ = nullptr;
    std::array<OVKImage*, kRigPartCount> parts_{};
    std::array<engine::Vec2, kRigPartCount> homes_{};
    engine::RefPtr<engine::Animation> blinkL_, blinkR_;
    int busy_ = 0;
};
