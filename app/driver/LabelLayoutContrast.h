#pragma once

#include <map>
#include <string>
#include <vector>

#include "driver/LabelLayoutDrawn.h"
#include "engine/render/Texture2D.h"

namespace driver {

/// How well a label stands out from what is drawn under it. The pixels behind a label are
/// put together from the pack's own pictures under it, in drawing order (each picture file
/// read from the asset folder, scaled and mirrored as drawn, over the black of the screen).
/// A label passes when, for 9 in 10 of the points sampled over its box, its colour and the
/// colour there differ by at least 4.5 : 1 in relative luminance (the usual legibility line).
/// A picture that is not a whole file (a frame of a sheet) or not in the folder counts as
/// not there.
class LabelLayoutContrast {
public:
    static constexpr double kNeeded = 4.5;

    struct Figure {
        std::string text, under;  ///< the label and the topmost picture behind its centre
        double ratio = 0;         ///< the contrast 9 in 10 of its points reach, n : 1
    };

    explicit LabelLayoutContrast(std::string assetDir) : assetDir_(std::move(assetDir)) {}

    /// The figure of each label of one dump that gives its colour.
    std::vector<Figure> measure(const std::vector<LabelLayoutDrawn::Item>& drawn);
    /// Adds a fault line for each label below the line.
    void check(const std::vector<LabelLayoutDrawn::Item>& drawn, std::vector<std::string>& faults);

    /// The contrast of two colours, n : 1 (1 to 21).
    static double ratio(const double a[3], const double b[3]);

private:
    // A picture's pixels, read once; empty when it cannot be read.
    const engine::Image& picture(const std::string& name);
    // The colour under the point (x, y) when the first `count` items are drawn.
    void colorAt(const std::vector<LabelLayoutDrawn::Item>& drawn, size_t count, double x, double y,
                 double rgb[3]);

    std::string assetDir_;
    std::map<std::string, engine::Image> pictures_;
};

}  // namespace driver
