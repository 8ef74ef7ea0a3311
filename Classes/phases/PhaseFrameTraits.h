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
    ScreenId::Phase1, ScreenId::Phase2,   &setting, 7, 1.0f, 0.2f, 70, 3,
    &kPhase1Rig,      &kPhase1Expressions};
inline constexpr PhaseFrameTraits kPhase2Frame{
    ScreenId::Phase2, ScreenId::Phase3,   &setting1, 10, 0.1f, -1, 70, 3,
    &kPhase2Rig,      &kPhase2Expressions};
inline constexpr PhaseFrameTraits kPhase3Frame{
    ScreenId::Phase3, ScreenId::Phase4,   &setting2, 10, 0.1f, -1, 70, 7,
    &kPhase3Rig,      &kPhase3Expressions};
inline constexpr PhaseFrameTraits kPhase4Frame{
    ScreenId::Phase4, ScreenId::Phase5,   &setting3, 10, 0.1f, 0.3f, 30, 1,
    &kPhase4Rig,      &kPhase4Expressions};
