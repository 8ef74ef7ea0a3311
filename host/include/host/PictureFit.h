#pragma once

#include "engine/core/Types.h"

namespace host {

/// Where a picture of the design's shape goes inside an output of another shape: the largest
/// such rectangle, centred, in whole pixels from the output's top left. Bars fill the rest.
struct PictureRect {
    int x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const PictureRect&) const = default;
};

/// The picture rectangle for an output of `width` x `height` pixels and the design canvas.
PictureRect fitPicture(int width, int height, engine::Size design);

}  // namespace host
