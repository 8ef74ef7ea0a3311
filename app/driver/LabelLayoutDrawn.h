#pragma once

#include <string>
#include <vector>

#include "driver/JsonValue.h"

namespace driver {

/// What a `dump` shows drawn, in drawing order: the labels and pictures of the screen as
/// boxes in design units, for the checks that look at the layout of a screen.
struct LabelLayoutDrawn {
    struct Rect {
        double x0, y0, x1, y1;
        bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
        // How far the two overlap along x and y; negative: the gap between them.
        double overlapX(const Rect& o) const;
        double overlapY(const Rect& o) const;
        double height() const { return y1 - y0; }
    };
    struct Item {
        Rect rect;
        std::string name;  ///< the label's text or the picture's file
        bool label = false;
        bool flipX = false, flipY = false;  ///< drawn mirrored (a negative scale above it)
        double opacity = 1;                 ///< its own, 0..1
        std::string color;                  ///< a label's "#rrggbb" when the dump gives it
        int tag = -1;
    };

    /// Every visible, unturned, named node on the screen of the dump `tree`.
    static std::vector<Item> collect(const JsonValue& tree);
    /// The screen class a dump shows: the first layer that names one.
    static std::string screenOf(const JsonValue& tree);
    /// `"name" (x 1..2, y 3..4)`.
    static std::string describe(const Item& item);
};

}  // namespace driver
