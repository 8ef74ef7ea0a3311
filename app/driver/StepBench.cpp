#include "driver/StepBench.h"

#include "engine/core/Director.h"

namespace driver {

void StepBench::warmUp() {
    // The step itself: the desktop reads its clock for nothing, the page calls out for it.
    engine::Director::instance().setPhaseTiming(false);
    for (int i = 0; i < kWarmUpSteps; ++i) step();
}

void StepBench::step() {
    engine::Director::instance().mainLoop(1.0 / 60);
}

}  // namespace driver
