#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {

/// A channel value rounded and kept within 0..255 (overshooting easings go past the ends).
inline uint8_t toChannel(float value) {
    return uint8_t(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace engine::detail
