#pragma once

#include <cstdint>

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };

/// Input as a host reports it, queued and delivered at the start of the next frame.
/// Touch positions are in view pixels of the output (origin top-left, y down).
struct InputEvent {
    enum class Kind : uint8_t { Touch, BackKey, Acceleration };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    float x = 0, y = 0;             // Touch: view pixels
    double ax = 0, ay = 0, az = 0;  // Acceleration: in g
};

}  // namespace engine
