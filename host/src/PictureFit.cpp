/*
 * Turns a fit name into a mode and places a picture in an output, in whole pixels: either over all
 * of it or scaled evenly and centred.
 */
#include "host/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace host {

std::optional<FitMode> fitModeNamed(std::string_view name) {
    if (name == "auto") return FitMode::Auto;
    if (name == "exact") return FitMode::Exact;
    if (name == "keep") return FitMode::Keep;
    return std::nullopt;
}

PictureRect fitPicture(int width, int height, engine::Size design, FitMode mode) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (design.width <= 0 || design.height <= 0) return {0, 0, width, height};
    if (mode == FitMode::Exact || (mode == FitMode::Auto && height >= width))
        return {0, 0, width, height};
    // The smaller ratio makes both sides fit: a 100x100 design in 300x200 gives scale 2, so
    // 200x200 at x 50, y 0.
    const double scale = std::min(width / double(design.width), height / double(design.height));
    // An output of the design's shape but for rounding keeps its every pixel.
    const int w = std::clamp(int(std::lround(design.width * scale)), 1, width);
    const int h = std::clamp(int(std::lround(design.height * scale)), 1, height);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

}  // namespace host
