/*
 * Paints the pack's common finishes with cairo. The first two helpers paint the path the caller
 * has built; the highlight and the face build their own, so paint a pending path before calling
 * them.
 */
#include "Style.h"

#include <cmath>

namespace assetgen::style {

void shape(cairo_t* cr, Rgb fill, double line, double alpha) {
    fillStroke(cr, fill, line, alpha);
}

void tube(cairo_t* cr, Rgb color, double width) {
    setColor(cr, color.darker(0.4));
    // The path is kept for the second stroke: a width of 10 is first drawn 15 wide, leaving a
    // darker rim of 2.5 on each side.
    cairo_set_line_width(cr, width + width * 0.35 + 1.5);
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, kWhite, alpha);
    cairo_fill(cr);
}

void face(cairo_t* cr, double cx, double cy, double size) {
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * size * 0.2, cy, size * 0.07, size * 0.09);
        setColor(cr, kInk);
        cairo_fill(cr);
        ellipse(cr, cx + side * size * 0.2 - size * 0.02, cy - size * 0.03, size * 0.025,
                size * 0.025);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + size * 0.08, size * 0.16, M_PI * 0.15, M_PI * 0.85);
    setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, size * 0.05));
    cairo_stroke(cr);
}

}  // namespace assetgen::style
