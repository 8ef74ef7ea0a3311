// Small drawing vocabulary over cairo for the placeholder pictures.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace assetgen {

struct Rgb {
    double r, g, b;
    Rgb mix(Rgb o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    Rgb lighter(double t = 0.35) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t = 0.35) const { return mix({0, 0, 0}, t); }
};

constexpr Rgb rgb8(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

/// A cairo image surface of one picture; y grows downwards as in cairo, (0, 0) is the top-left.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Writes the picture as PNG; returns false when cairo cannot write it.
    bool save(const std::string& path) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
          double turn = 0);
void heart(cairo_t* cr, double cx, double cy, double w, double h);

/// Fills the current path with `fill` and strokes it with a darker outline of width `line`.
void fillStroke(cairo_t* cr, Rgb fill, double line, double alpha = 1.0);
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width);

/// Writes `text` centred in the box, shrunk to fit; skips it when it would be under `minSize`.
/// Returns whether anything was drawn.
bool label(cairo_t* cr, std::string_view text, double x, double y, double w, double h, Rgb c,
           double maxSize = 14, double minSize = 5, bool bold = false);

/// The picture's own name, written small in the given box, falling back to its last word
/// when the whole name cannot be read at that size.
void nameTag(cairo_t* cr, std::string_view fileName, double x, double y, double w, double h, Rgb c,
             double maxSize = 12);

}  // namespace assetgen
