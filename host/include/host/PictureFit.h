#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Types.h"

namespace host {

/// Where the design canvas goes inside an output, in whole pixels from the output's top left.
struct PictureRect {
    int x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const PictureRect&) const = default;
};

/// How the canvas meets the output's shape. `Exact` stretches it over the whole output,
/// independently in x and y, as the portrait game was made to; `Keep` keeps its shape,
/// centred, with bars around; `Auto` is `Exact` on a portrait output (as tall as wide or
/// taller) and `Keep` on a landscape one, which the game never had.
enum class FitMode { Auto, Exact, Keep };

/// The mode named "auto", "exact" or "keep"; nothing for any other text.
std::optional<FitMode> fitModeNamed(std::string_view name);

/// The picture rectangle for an output of `width` x `height` pixels and the design canvas.
PictureRect fitPicture(int width, int height, engine::Size design, FitMode mode = FitMode::Keep);

}  // namespace host
