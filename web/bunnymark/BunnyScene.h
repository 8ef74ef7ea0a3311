#pragma once

#include <vector>

#include "engine/render/Texture2D.h"

namespace bunnymark {

constexpr int kWidth = 768, kHeight = 1024, kSide = 32;

/// How the bunnies are placed: at whole pixels (every texel on one pixel, sampled nearest)
/// or where their motion puts them (fractional, sampled bilinearly).
enum class Motion { Whole, Fractional };

/// The bunnies' motion, as the desktop's bunnymark has it: thrown from the top left,
/// falling, bouncing off the floor and walls.
class Bunnies {
public:
    Bunnies(int count, Motion motion);
    int size() const { return int(x_.size()); }
    void step();
    /// Bottom-left corner in pixels, y up.
    float left(int i) const { return motion_ == Motion::Whole ? float(int(x_[i])) : x_[i]; }
    float bottom(int i) const { return motion_ == Motion::Whole ? float(int(y_[i])) : y_[i]; }

private:
    Motion motion_;
    std::vector<float> x_, y_, vx_, vy_;
};

/// A round creature with soft edges, premultiplied, rows from the top: enough detail that a
/// wrong texel or filter shows in the comparison.
bool bunnyPixels(engine::Image& image);

}  // namespace bunnymark
