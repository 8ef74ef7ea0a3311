#pragma once

#include "patient/ExpressionTraits.h"
#include "patient/RigTraits.h"
#include "shell/GameState.h"
#include "shell/ScreenFactory.h"

/// What the examination scenes built on the shared frame do differently; everything else
/// (background, bed, panel, hint hand, bursts, buttons, idle timer, touch bookkeeping,
/// completion and navigation) is one frame.
struct PhaseFrameTraits {
    ScreenId screen;              // the scene class, also its analytics name
    ScreenId next;                // where the next button leads
    SettingButtons** overlay;     // the global that holds the scene's settings overlay
    float randomExpressionEvery;  // seconds between idle faces before the first touch
    float breathDelay;            // first breath after the build
    float startSoundDelay;        // `fun_StartSound` after the build; negative: none
    int burstZ;                   // z of the task and phase bursts
    int taskCount;                // tasks that complete the phase
    const RigTraits* rig;
    const ExpressionTraits* expressions;
};

inline constexpr PhaseFrameTraits kPhase1Frame{
    .screen = ScreenId::Phase1,
    .next = ScreenId::Phase2,
    .overlay = &setting,
    .randomExpressionEvery = 7,
    .breathDelay = 1.0f,
    .startSoundDelay = 0.2f,
    .burstZ = 70,
    .taskCount = 3,
    .rig = &kPhase1Rig,
    .expressions = &kPhase1Expressions,
};
inline constexpr PhaseFrameTraits kPhase2Frame{
    .screen = ScreenId::Phase2,
    .next = ScreenId::Phase3,
    .overlay = &setting1,
    .randomExpressionEvery = 10,
    .breathDelay = 0.1f,
    .startSoundDelay = -1,
    .burstZ = 70,
    .taskCount = 3,
    .rig = &kPhase2Rig,
    .expressions = &kPhase2Expressions,
};
inline constexpr PhaseFrameTraits kPhase3Frame{
    .screen = ScreenId::Phase3,
    .next = ScreenId::Phase4,
    .overlay = &setting2,
    .randomExpressionEvery = 10,
    .breathDelay = 0.1f,
    .startSoundDelay = -1,
    .burstZ = 70,
    .taskCount = 7,
    .rig = &kPhase3Rig,
    .expressions = &kPhase3Expressions,
};
inline constexpr PhaseFrameTraits kPhase4Frame{
    .screen = ScreenId::Phase4,
    .next = ScreenId::Phase5,
    .overlay = &setting3,
    .randomExpressionEvery = 10,
    .breathDelay = 0.1f,
    .startSoundDelay = 0.3f,
    .burstZ = 30,
    .taskCount = 1,
    .rig = &kPhase4Rig,
    .expressions = &kPhase4Expressions,
};
