#pragma once

namespace driver {

/// The steps the desktop's step benchmark and the page's step figure time, so both time the
/// same work: the scene a scenario left runs on for `kWarmUpSteps` untimed steps (the browser
/// compiles its hot code meanwhile), then `kTimedSteps` timed ones of 1/60 s each, with the
/// director's timing of its parts off (the page pays a call out for every clock reading).
/// @warning Engine thread; the application must have launched.
class StepBench {
public:
    static constexpr int kWarmUpSteps = 600;
    static constexpr int kTimedSteps = 20000;

    static void warmUp();
    /// One step of the director.
    static void step();
};

}  // namespace driver
