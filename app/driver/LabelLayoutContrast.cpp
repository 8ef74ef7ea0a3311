/*
 * Measures how readable each coloured label in a dump is against the pictures drawn beneath it.
 * `check` turns the figures from `measure` into fault lines; `measure` samples a grid over each
 * label's box, has `colorAt` blend the earlier items at each point, and grades the results with
 * `ratio`. The items must be in drawing order, because an item's index decides what lies under it.
 * Decoded pictures stay in `pictures_`, so one instance can serve many dumps without decoding a
 * file again.
 */
#include "driver/LabelLayoutContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/PngCodec.h"

namespace driver {
namespace {

using Item = LabelLayoutDrawn::Item;

// Sample points across and up a label's box.
constexpr int kAcross = 24, kUp = 6;
// The share of its points a label must stand out from.
constexpr double kShare = 0.9;

// Needs exactly seven characters, so a label dumped without a colour fails here and `measure`
// skips it. `rgb` is left untouched on failure. "#ff0080" gives 1, 0, 0.502.
bool parseColor(const std::string& text, double rgb[3]) {
    unsigned r = 0, g = 0, b = 0;
    if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) return false;
    rgb[0] = r / 255.0, rgb[1] = g / 255.0, rgb[2] = b / 255.0;
    return true;
}

double luminance(const double rgb[3]) {
    double linear[3];
    for (int i = 0; i < 3; ++i) {
        const double c = std::clamp(rgb[i], 0.0, 1.0);
        // Undoes the sRGB curve first, since the weights below apply to linear light; they add up
        // to 1, so white gives 1 and black 0.
        linear[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

// A copy of the label drawn over it a little offset: the label is that copy's shadow, and
// the copy is what is read.
bool shadowed(const std::vector<Item>& drawn, size_t i) {
    const Item& a = drawn[i];
    // Only later items can cover this one. With boxes 40 and 30 high, the copy may be offset by up
    // to 3 units on each axis.
    for (size_t j = i + 1; j < drawn.size(); ++j) {
        const Item& b = drawn[j];
        const double near = 0.1 * std::min(a.rect.height(), b.rect.height());
        if (b.label && b.name == a.name && std::abs(a.rect.x0 - b.rect.x0) <= near &&
            std::abs(a.rect.y0 - b.rect.y0) <= near)
            return true;
    }
    return false;
}

}  // namespace

// The order of the colours does not matter. The 0.05 keeps the divisor above zero: white on black
// is 1.05 / 0.05 = 21, equal colours give 1.
double LabelLayoutContrast::ratio(const double a[3], const double b[3]) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const engine::Image& LabelLayoutContrast::picture(const std::string& name) {
    auto found = pictures_.find(name);
    if (found != pictures_.end()) return found->second;
    engine::Image image;
    // Only a plain file name in the folder: a dump never steers the check elsewhere.
    if (name.find('/') == std::string::npos && name != "." && name != "..")
        engine::PngCodec::decode(assetDir_ + "/" + name, image);
    // A refused name or failed decode is stored too, so it is not tried again. Map entries do not
    // move, so returned references survive later insertions.
    return pictures_.emplace(name, std::move(image)).first->second;
}

void LabelLayoutContrast::colorAt(const std::vector<Item>& drawn, size_t count, double x, double y,
                                  double rgb[3]) {
    rgb[0] = rgb[1] = rgb[2] = 0;
    for (size_t i = 0; i < count; ++i) {
        const Item& d = drawn[i];
        if (d.label || !d.rect.holds(x, y)) continue;
        const engine::Image& image = picture(d.name);
        const double w = d.rect.x1 - d.rect.x0, h = d.rect.y1 - d.rect.y0;
        if (image.width <= 0 || image.height <= 0) continue;
        // A frame of a sheet shows part of its file: its box is not the file's shape.
        if (std::abs(w / h - double(image.width) / image.height) > 0.02 * w / h) continue;
        // y grows upwards but picture rows run from the top, so v is measured down from y1.
        double u = (x - d.rect.x0) / w, v = (d.rect.y1 - y) / h;
        if (d.flipX) u = 1 - u;
        if (d.flipY) v = 1 - v;
        // A point on the right edge has u = 1, which would index one past the last column without
        // the clamp.
        const int px = std::clamp(int(u * image.width), 0, image.width - 1);
        const int py = std::clamp(int(v * image.height), 0, image.height - 1);
        const uint8_t* p = &image.rgba[(size_t(py) * image.width + px) * 4];
        const double alpha = p[3] / 255.0 * d.opacity;
        // The pixel's colour is taken as already multiplied by its alpha, so only the item's
        // opacity scales it. An opaque white pixel at opacity 0.5 over black gives 0.5.
        for (int c = 0; c < 3; ++c) rgb[c] = rgb[c] * (1 - alpha) + p[c] / 255.0 * d.opacity;
    }
}

std::vector<LabelLayoutContrast::Figure> LabelLayoutContrast::measure(
    const std::vector<Item>& drawn) {
    std::vector<Figure> figures;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Item& label = drawn[i];
        double letters[3];
        if (!label.label || !parseColor(label.color, letters) || shadowed(drawn, i)) continue;
        std::vector<double> ratios;
        for (int a = 0; a < kAcross; ++a) {
            for (int b = 0; b < kUp; ++b) {
                const double x =
                    label.rect.x0 + (a + 0.5) / kAcross * (label.rect.x1 - label.rect.x0);
                const double y = label.rect.y0 + (b + 0.5) / kUp * (label.rect.y1 - label.rect.y0);
                double behind[3];
                colorAt(drawn, i, x, y, behind);
                ratios.push_back(ratio(letters, behind));
            }
        }
        std::sort(ratios.begin(), ratios.end());
        Figure figure;
        figure.text = label.name;
        // Of 24 * 6 = 144 sorted ratios this takes index 14, so at least 130 points reach the
        // reported figure.
        figure.ratio = ratios[size_t((1 - kShare) * ratios.size())];
        const double cx = (label.rect.x0 + label.rect.x1) / 2,
                     cy = (label.rect.y0 + label.rect.y1) / 2;
        figure.under = "the screen";
        // Searching backwards finds the topmost picture first. It goes by boxes alone, so it may
        // name one that `colorAt` passed over.
        for (size_t j = i; j-- > 0;)
            if (!drawn[j].label && drawn[j].rect.holds(cx, cy)) {
                figure.under = drawn[j].name;
                break;
            }
        figures.push_back(std::move(figure));
    }
    return figures;
}

void LabelLayoutContrast::check(const std::vector<Item>& drawn, std::vector<std::string>& faults) {
    for (const Figure& figure : measure(drawn)) {
        // Compares the unrounded ratio: 4.497 is a fault although it prints as 4.50.
        if (figure.ratio >= kNeeded) continue;
        char text[300];
        std::snprintf(text, sizeof text, "\"%s\" on \"%s\" stands out %.2f : 1, below %.1f : 1",
                      figure.text.c_str(), figure.under.c_str(), figure.ratio, kNeeded);
        faults.push_back(text);
    }
}

}  // namespace driver
