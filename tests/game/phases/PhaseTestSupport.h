#pragma once

#include <gtest/gtest.h>

#include "engine/core/Types.h"
#include "game/screens/ScreenTestSupport.h"
#include "shell/GameState.h"
#include "shell/ScreenFactory.h"

namespace phasetest {

using engine::Vec2;

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// What every examination scene's tests share: opening the scene for a patient, dragging a
/// finger and counting sound effects.
template <class Phase, ScreenId Id>
class PhaseTest : public screentest::ScreenTest {
protected:
    Phase* open(int patient = 1) {
        Selected_Character = patient;
        phase = start<Phase>(Id);
        frames(1);
        return phase;
    }

    size_t effects(const char* file) const { return events.effectsOf(file); }

    Phase* phase = nullptr;
};

}  // namespace phasetest
