/*
 * Moves the bunnies and paints their picture, with no drawing calls of its own. The constructor
 * scatters them from a fixed seed, so equal counts give equal runs, and each step() advances them
 * one frame in pixels, y up.
 */
#include "BunnyScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bunnymark {

Bunnies::Bunnies(int count, Motion motion)
    : motion_(motion),
      x_(size_t(count)),
      y_(size_t(count)),
      vx_(size_t(count)),
      vy_(size_t(count)) {
    uint32_t seed = 20261224;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1.
        return float(seed >> 8) / float(1 << 24);
    };
    for (size_t i = 0; i < x_.size(); ++i) {
        x_[i] = random() * (kWidth - kSide);
        y_[i] = random() * (kHeight - kSide);
        vx_[i] = random() * 10 - 5;
        vy_[i] = random() * 10 - 5;
    }
}

// Moves by the old speed, then applies gravity. Landing at -10 becomes -10.5 and rebounds at
// 8.925.
void Bunnies::step() {
    constexpr float kGravity = 0.5f, kMaxX = kWidth - kSide, kMaxY = kHeight - kSide;
    for (size_t i = 0; i < x_.size(); ++i) {
        x_[i] += vx_[i];
        y_[i] += vy_[i];
        vy_[i] -= kGravity;
        if (x_[i] < 0) x_[i] = 0, vx_[i] = -vx_[i];
        if (x_[i] > kMaxX) x_[i] = kMaxX, vx_[i] = -vx_[i];
        if (y_[i] < 0) y_[i] = 0, vy_[i] = -vy_[i] * 0.85f;
        if (y_[i] > kMaxY) y_[i] = kMaxY, vy_[i] = 0;
    }
}

bool bunnyPixels(engine::Image& image) {
    image.width = image.height = kSide;
    image.rgba.assign(size_t(kSide) * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = x + 0.5f - 16, dy = y + 0.5f - 18;
            const float ear = std::abs(dx) > 4 && std::abs(dx) < 9 && y < 10 ? 1.0f : 0.0f;
            // Opaque within 12.5 pixels of the centre, fading to nothing at 13.5.
            const float body = std::clamp(13.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const float alpha = std::max(body, ear);
            const float shade = 0.55f + 0.45f * float(x ^ y) / 31.0f;
            uint8_t* p = &image.rgba[(size_t(y) * kSide + x) * 4];
            // Colours are scaled by alpha, so none exceeds it, as premultiplied blending needs.
            p[0] = uint8_t(std::lround(255 * alpha * shade));
            p[1] = uint8_t(std::lround(255 * alpha * (1 - shade * 0.5f)));
            p[2] = uint8_t(std::lround(255 * alpha * (x < 16 ? 0.9f : 0.4f)));
            p[3] = uint8_t(std::lround(255 * alpha));
        }
    }
    return true;
}

}  // namespace bunnymark
