#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "patient/ExpressionTraits.h"

namespace engine {
class Animation;
}
class OVKImage;
class PatientRig;

/// The patient's faces: four idle ones the scene picks at random while nobody touches it
/// (glance left, glance right, three coughs, a sneeze) and four reactions the tools start
/// (left eye shut, weird, confused, happy). Each one sets the rig's busy flag and ends with
/// `char1_NormalExpression`, which puts the face back and restarts blinking and breathing.
/// Works on a rig owned by the same host; its timers run on the rig's host.
/// @warning Engine thread only. Not copyable: the host's timers call back into this object.
class PatientExpressions {
public:
    PatientExpressions();
    ~PatientExpressions();
    PatientExpressions(const PatientExpressions&) = delete;
    PatientExpressions& operator=(const PatientExpressions&) = delete;

    /// Binds to a built rig and prepares every frame list the faces use (no file is read
    /// afterwards). Call once, after `PatientRig::fun_SetCharacter`.
    void init(PatientRig& rig, const ExpressionTraits& traits);

    /// One of the four idle faces, by the two lowest bits of a 32-bit random number.
    void RandomExpression();
    void LeftEyeExpression_new();
    void RightEyeExpression_new();
    void Cough_Expression_new();
    void CoughOnceExpression_new();

    void char1_LeftEyeCloseExpression();
    void char1_WeiredExpression();
    void char1_ConfusedExpression();
    void char1_HappyExpression();

    /// Back to the resting face; blinking restarts 0.8 s later, breathing (with the busy
    /// flag cleared) 1.0 s later.
    void char1_NormalExpression();

    /// Timer keys on the host, named as the operations they call.
    static constexpr const char* kNormalKey = "char1_NormalExpression";
    static constexpr const char* kResetKey = "fun_char1_ResetState";
    static constexpr const char* kEyeResumeKey = "char1_fun_eyeResume";

    /// Seconds from an idle face's and a reaction's start to its return to normal.
    static constexpr float kIdleLength = 1.8f;
    static constexpr float kReactionLength = 1.0f;

    /// Frame lists of the lids (one per side) and of the lips.
    enum class Lids { Glance, Squeeze, Shut, Squint, Roll, Open, Count };
    enum class Lips { Glance, Cough, Sneeze, Shut, Weird, Confused, Smile, Rest, Count };
    struct Reaction;

private:
    void glance(bool left);
    void cough(bool sneeze);
    void react(const Reaction& r);
    void scheduleNormal(float delay);
    void play(OVKImage* sprite, engine::Animation* frames, float delay) const;
    /// Both lids stopped, at home + offset, showing their frame lists.
    void placeLids(engine::Vec2 offset, Lids left, Lids right, float delay) const;
    /// Both eye whites back to the stretched scale in 0.1 s, at home + (0, dy) points at once.
    void whitesTo(float dyLeft, float dyRight) const;
    /// Both ears to home + offset, back-in-out easing.
    void earsTo(float duration, engine::Vec2 offset) const;
    /// Both brows on their resting frame, hopping to home + their shift.
    void browsJump(engine::Vec2 left, engine::Vec2 right, float duration, float height,
                   unsigned hops) const;
    engine::Animation* lids(Lids which, bool left) const;
    engine::Animation* lips(Lips which) const;

    PatientRig* rig_ = nullptr;
    ExpressionTraits traits_;
    std::array<engine::RefPtr<engine::Animation>, size_t(Lids::Count)> lidsL_, lidsR_;
    std::array<engine::RefPtr<engine::Animation>, size_t(Lips::Count)> lips_;
    engine::RefPtr<engine::Animation> browL_, browR_;
};
