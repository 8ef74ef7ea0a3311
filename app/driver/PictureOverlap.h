#pragma once

#include <string>
#include <utility>
#include <vector>

#include "driver/JsonValue.h"

namespace driver {

/// Checks that pictures meant to sit apart do: in every `dump`, no visible picture of one
/// name overlaps one of the other (boxes through every scale above them, as drawn; touching
/// edges and rounding are not an overlap). A `*` in a name stands for any run of characters.
class PictureOverlap {
public:
    using Pair = std::pair<std::string, std::string>;

    /// Empty when every pair stays apart; otherwise one line per overlap, once per screen.
    static std::string check(const std::vector<JsonValue>& events, const std::vector<Pair>& apart);
};

}  // namespace driver
